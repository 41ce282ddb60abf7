#pragma once
// Assets: the folder of data files (scenes, prefabs, level lists, animator controllers),
// and safe reading of files in it.
//
// Paths given to Assets are relative to the assets folder and come from data (scene files
// name prefabs, popups are loaded by name), so they are checked: absolute paths, empty
// paths and ".." components are refused, which keeps data from reaching files outside the
// folder. The folder is --assets, or by default the first of ./assets and <exe dir>/assets
// (and <exe dir>/../assets for build trees) that exists.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/data/AssetCache.h"

namespace platform {

class Assets {
 public:
  Assets() = delete;

  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  // The default folder for an executable at exePath (see above); empty when none exists.
  static std::filesystem::path FindDefaultRoot(const std::filesystem::path& exePath);

  // The absolute path of a file in the folder; fails for a path that may not be used.
  static Result<std::filesystem::path> Resolve(const std::string& relative);
  static bool Exists(const std::string& relative);
  // The whole file, or why not ("<path>: why"; ErrorKind::CannotOpen for a file that is
  // missing or cannot be read). Files above 16 MiB are refused.
  static Result<std::string> ReadText(const std::string& relative);

  // Data assets of the current engine (see DataAsset and AssetCache). Load gives the asset
  // of type T at the path, loaded once and cached; null, with an error in the log naming the
  // file and what is wrong, when it does not load or is not a T.
  template <class T>
  static T* Load(std::string_view path) {
    return AssetCache::Current().Load<T>(path);
  }
  // A new asset of a registered type with its defaults, made in code.
  template <class T>
  static T* Create() {
    return AssetCache::Current().Create<T>();
  }
  // A run-time copy of an asset: its declared fields copied, never saved (AssetCache).
  template <class T>
  static T* Instantiate(const T& original) {
    return AssetCache::Current().Instantiate(original);
  }
};

}  // namespace platform
