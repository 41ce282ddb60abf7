#include "platform/runtime/BuildInfo.h"

// Both come from the build system (src/CMakeLists.txt), on this file only, so that a new
// commit recompiles one source.
#ifndef TUMBLEKIN_VERSION
#define TUMBLEKIN_VERSION "unknown"
#endif
#ifndef TUMBLEKIN_COMMIT
#define TUMBLEKIN_COMMIT ""
#endif

namespace platform {

const char* BuildInfo::version() { return TUMBLEKIN_VERSION; }

const char* BuildInfo::commit() { return TUMBLEKIN_COMMIT; }

std::string BuildInfo::text() {
  const std::string commitText = commit();
  return commitText.empty() ? std::string(version()) : std::string(version()) + " (" + commitText + ")";
}

}  // namespace platform
