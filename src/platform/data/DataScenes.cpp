/*
 * Maps scene names to asset paths, to test for a scene file or build from it.
 */
#include "platform/data/DataScenes.h"

#include "platform/base/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/SceneFile.h"

namespace platform {

bool DataScenes::Has(const std::string& name) const { return Assets::Exists(PathOf(name)); }

bool DataScenes::Build(const std::string& name, Scene&) {
  // An AssetError becomes a false result; exceptions of unrelated types pass to the caller.
  try {
    SceneFile::BuildScene(PathOf(name));
    return true;
  } catch (const AssetError& e) {
    Log::Error("{}", e.what());
    return false;
  }
}

}  // namespace platform
