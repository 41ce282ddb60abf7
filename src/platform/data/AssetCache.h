#pragma once
// AssetCache: loads data assets by path under the assets folder, and owns them.
//
// Owned by the Engine, which makes it current (game code calls Assets::Load<T>). Paths are
// relative to the assets folder (Assets::Root) and use '/' ("levels/LevelList.json"); the
// same path, however spelt, always gives the same object until it is destroyed. A path
// that leaves the folder (absolute, or through "..") is refused, as by Assets::Resolve.
//
// Loading reads the file, makes an object of the type the file names, fills its fields
// (loading the assets its references name, in turn), and checks it (DataAsset::Validate).
// A file that does not load gives an error in the log naming the file and what is wrong
// with it ("member 'definitions[0].sceneToLoad' must be a string, not a number") and a null
// result; nothing is cached, so a later load tries the file again.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/base/CurrentInstance.h"
#include "platform/base/Log.h"
#include "platform/data/DataAsset.h"
#include "platform/data/DataAssetTypes.h"
#include "platform/objects/Ref.h"

namespace platform {

class AssetCache : public CurrentInstance<AssetCache> {
 public:
  AssetCache();
  ~AssetCache();
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  // The asset at path, loaded on first use; null (with an error in the log) when it does
  // not load, or when T is not its type.
  DataAsset* Load(std::string_view path);
  template <class T>
  T* Load(std::string_view path);

  // Reads an asset from text instead of a file and caches it under path, as if the file held
  // the text. For tests and tools; an asset already cached under path is returned as it is.
  DataAsset* LoadFromText(std::string_view path, std::string_view text);

  // A new asset of a registered type (asserted) with its default values, made in code (no path).
  template <class T>
  T* Create();

  // A run-time copy of an asset: a new object of the same type with a copy of every field
  // that its type declares (lists copied element by element), no path, owned by the cache.
  // Changing the copy never changes the original, and the other way round.
  DataAsset* Instantiate(const DataAsset& original);
  template <class T>
  T* Instantiate(const T& original);

  // Destroys the asset at once (what Destroy / DestroyImmediate do for a data asset).
  void Unload(DataAsset& asset);

  std::size_t count() const { return owned_.size(); }

  // What a reader made of a file (its parsed document; an animator controller), kept under
  // the file's path (as the reader spells it: one key per file) until ForgetFiles or the
  // end of the run, so every later use shares it and two engines never do. One value per
  // type and path; Kept is null for what was never kept.
  template <class T>
  std::shared_ptr<const T> Kept(const std::string& path) const;
  template <class T>
  void Keep(const std::string& path, std::shared_ptr<const T> value);
  // Drops everything kept: the next read of a file reads it again (tests, tools).
  void ForgetFiles() { kept_.clear(); }

 private:
  DataAsset* Read(const std::string& key, std::string_view text);
  // The cache key of a path (nullopt, logged, for a path that may not be used), and the
  // asset already loaded under it, if any.
  std::optional<std::string> Key(std::string_view path, DataAsset*& cached) const;
  DataAsset* Adopt(std::unique_ptr<DataAsset> asset);
  void Refuse(std::string_view path, const std::string& what) const;
  void RefuseKind(const DataAsset& asset) const;

  std::vector<std::unique_ptr<DataAsset>> owned_;
  std::map<std::string, Ref<DataAsset>, std::less<>> byPath_;
  std::vector<std::string> loading_;  // paths being read, outermost first: finds reference cycles
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> kept_;
};

template <class T>
std::shared_ptr<const T> AssetCache::Kept(const std::string& path) const {
  auto it = kept_.find({std::type_index(typeid(T)), path});
  return it == kept_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
}

template <class T>
void AssetCache::Keep(const std::string& path, std::shared_ptr<const T> value) {
  kept_[{std::type_index(typeid(T)), path}] = std::move(value);
}

template <class T>
T* AssetCache::Load(std::string_view path) {
  static_assert(std::is_base_of_v<DataAsset, T>, "Load gives data assets");
  DataAsset* asset = Load(path);
  if (!asset) return nullptr;
  T* typed = dynamic_cast<T*>(asset);
  if (!typed) RefuseKind(*asset);
  return typed;
}

template <class T>
T* AssetCache::Create() {
  static_assert(std::is_base_of_v<DataAsset, T>, "Create makes data assets");
  const DataAssetType* type = DataAssetTypes::Find(typeid(T));
  TK_ASSERT(type != nullptr, "register a data-asset type before making one");
  auto asset = std::make_unique<T>();
  asset->type_ = type;
  return static_cast<T*>(Adopt(std::move(asset)));
}

template <class T>
T* AssetCache::Instantiate(const T& original) {
  return static_cast<T*>(Instantiate(static_cast<const DataAsset&>(original)));
}

}  // namespace platform
