/*
 * Converts references between data assets to and from JSON, for the JsonConverter and FieldCodec
 * templates. Reading goes back into the current AssetCache, so loading one asset loads those it
 * names.
 */
#include "platform/data/DataAsset.h"

#include "platform/data/AssetCache.h"
#include "platform/data/DataAssetTypes.h"

namespace platform::detail {

void WriteAssetReference(std::string& out, const DataAsset* asset) {
  // Assets made in code and run-time copies have no path to write.
  if (!asset || asset->assetPath().empty()) {
    out += "null";
    return;
  }
  AppendJsonString(out, asset->assetPath());
}

std::string ReadAssetReference(const JsonValue& json, DataAsset*& asset) {
  asset = nullptr;
  if (json.is_null()) return {};
  if (!json.is_string()) return "must be the path of an asset (a string) or null, not " + Json::Describe(json);
  const std::string& path = json.get_ref<const std::string&>();
  asset = AssetCache::Current().Load(path);
  // Load has already logged the cause for the named file; this message adds which reference led
  // there.
  if (!asset) return "names '" + path + "', which does not load (see the error before this one)";
  return {};
}

// Begins with a verb, like the messages above, so that the reader's caller can put the member's
// name before it.
std::string OtherKindOfAsset(const DataAsset& asset) {
  const std::string kind = asset.assetType() ? asset.assetType()->name : "an asset of an unregistered type";
  return "names '" + asset.assetPath() + "', a " + kind + ", which is not the kind of asset asked for";
}

}  // namespace platform::detail
