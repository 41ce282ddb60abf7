#include "platform/runtime/BuildInfo.h"

// The version comes from the build system (src/CMakeLists.txt) and the commit from a header
// it writes on every build (cmake/BuildCommit.cmake), on this file only, so that a new
// commit recompiles one source.
#include "BuildCommit.h"

#ifndef TUMBLEKIN_VERSION
#define TUMBLEKIN_VERSION "unknown"
#endif

namespace platform {

const char* BuildInfo::version() { return TUMBLEKIN_VERSION; }

const char* BuildInfo::commit() { return TUMBLEKIN_COMMIT; }

std::string BuildInfo::text() {
  const std::string commitText = commit();
  return commitText.empty() ? std::string(version()) : std::string(version()) + " (" + commitText + ")";
}

}  // namespace platform
