#pragma once
// DataAsset: the base of data assets, authored objects of data that live outside scenes.
//
// A data asset is a JSON file under the assets folder that names its registered type and
// gives its field values:
//
//   {"type": "LevelDefinitionScriptable",
//    "fields": {"definitions": [{"sceneToLoad": "Level1"}, {"sceneToLoad": "Level2"}]}}
//
// The type declares its fields once, as any record of the JSON serializer does (a static
// JsonFields, the base's fields listed first), and is registered by name with
// DataAssetTypes. Members that JsonFields does not list are run-time state: never read,
// written or copied. A field that refers to another data asset is a Ref<T>, written as the
// other asset's path ("levels/LevelList.json") or null, and loaded with the asset.
//
// Ownership: the engine's AssetCache owns every data asset (loaded, made in code or copied)
// until the engine ends or the asset is destroyed with Destroy / DestroyImmediate, after
// which every Ref to it reads null and loading its path reads the file again. Keep Refs,
// not pointers, past the current call.

#include <string>
#include <type_traits>

#include "platform/data/FieldCodec.h"
#include "platform/data/Json.h"
#include "platform/objects/Object.h"
#include "platform/objects/Ref.h"

namespace platform {

struct DataAssetType;

class DataAsset : public Object {
 public:
  DataAsset() = default;
  ~DataAsset() override = default;

  // The path under the assets folder that it was loaded from ("levels/LevelList.json");
  // empty for assets made in code and for run-time copies.
  const std::string& assetPath() const { return assetPath_; }
  // Whether it is a run-time copy of another asset (AssetCache::Instantiate).
  bool isRuntimeCopy() const { return runtimeCopy_; }
  // The registered type it was made as; null only for an asset that no cache made.
  const DataAssetType* assetType() const { return type_; }

  // Checks the values just read from a file; "" when they are fine, otherwise what is wrong,
  // and the asset is refused (the load fails with that message). Assets made in code and
  // copies are not checked.
  virtual std::string Validate() const { return {}; }

 private:
  friend class AssetCache;

  std::string assetPath_;
  const DataAssetType* type_ = nullptr;
  bool runtimeCopy_ = false;
};

namespace detail {
void WriteAssetReference(std::string& out, const DataAsset* asset);
// Loads the asset a reference names (null for JSON null); "" or what is wrong.
std::string ReadAssetReference(const JsonValue& json, DataAsset*& asset);
std::string OtherKindOfAsset(const DataAsset& asset);
}  // namespace detail

// References to data assets in records and in other assets: the asset's path, or null.
template <class T>
struct JsonConverter<Ref<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static void Write(std::string& out, const Ref<T>& reference) { detail::WriteAssetReference(out, reference.Get()); }
  static std::string Read(const JsonValue& json, Ref<T>& reference) {
    DataAsset* asset = nullptr;
    if (std::string what = detail::ReadAssetReference(json, asset); !what.empty()) return what;
    T* typed = dynamic_cast<T*>(asset);
    if (asset && !typed) return detail::OtherKindOfAsset(*asset);
    reference = typed;
    return {};
  }
};

// The same references as authored component fields of scene and prefab files.
template <class T>
struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
  static Result<void> Read(const nlohmann::json& value, Ref<T>& out, LoadContext&) {
    if (std::string what = JsonConverter<Ref<T>>::Read(value, out); !what.empty()) return Result<void>::Fail(what);
    return {};
  }
};

}  // namespace platform
