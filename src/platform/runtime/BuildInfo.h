#pragma once
// BuildInfo: which build this is, as the build system saw it when it was configured.

#include <string>

namespace platform {

class BuildInfo {
 public:
  BuildInfo() = delete;

  // The project's version ("0.1.0").
  static const char* version();
  // What `git describe --always --dirty` said at configure time; empty outside a git checkout.
  static const char* commit();
  // "0.1.0 (<commit>)", or the version alone when the commit is unknown.
  static std::string text();
};

}  // namespace platform
