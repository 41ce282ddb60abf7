#pragma once
// AssetError: a fault in a data file (a scene, a prefab), thrown while it is read or built.
// The loaders catch it, and so does Instantiate for a prefab built from a file; game code
// never sees it.

#include <stdexcept>

namespace platform {

struct AssetError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace platform
