/*
 * Turns JSON text into owned data assets and keeps one cached object per normalised path. Load and
 * LoadFromText get a checked key and any cached object from Key, then pass the text to Read, which
 * parses, creates, fills and validates the asset before it enters owned_ and byPath_. Filling can
 * re-enter Load for referenced assets, and loading_ holds the keys in progress so that a circle is
 * caught. Failures are logged here and come back as null.
 */
#include "platform/data/AssetCache.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/data/Assets.h"

namespace platform {

namespace fs = std::filesystem;

namespace {
// The cache key of a path that Assets::Resolve accepted: normalised, with '/' separators.
std::string KeyOf(std::string_view path) { return fs::path(std::string(path)).lexically_normal().generic_string(); }
}  // namespace

AssetCache::AssetCache() = default;

AssetCache::~AssetCache() {
  // Copies before originals would not matter; every asset goes, and Refs read null.
  byPath_.clear();
  owned_.clear();
}

void AssetCache::Refuse(std::string_view path, const std::string& what) const {
  Log::Error("asset '{}' does not load: {}", std::string(path), what);
}

// The asset stays cached after this: only the typed Load returns null, and asking again with the
// right type succeeds.
void AssetCache::RefuseKind(const DataAsset& asset) const {
  Log::Error("asset '{}' is a {}, which is not the kind of asset asked for", asset.assetPath(),
             asset.assetType() ? asset.assetType()->name : "data asset of an unregistered type");
}

// The returned pointer survives growth of owned_, since the vector moves the unique_ptrs and not
// the assets.
DataAsset* AssetCache::Adopt(std::unique_ptr<DataAsset> asset) {
  owned_.push_back(std::move(asset));
  return owned_.back().get();
}

std::optional<std::string> AssetCache::Key(std::string_view path, DataAsset*& cached) const {
  cached = nullptr;
  if (auto resolved = Assets::Resolve(std::string(path)); !resolved) {
    Refuse(path, resolved.error());
    return std::nullopt;
  }
  std::string key = KeyOf(path);
  // An entry can outlive its asset; its Ref then reads null, cached stays null, and the next
  // successful read overwrites the entry.
  if (auto it = byPath_.find(key); it != byPath_.end() && it->second) cached = it->second.Get();
  return key;
}

DataAsset* AssetCache::Load(std::string_view path) {
  DataAsset* cached = nullptr;
  const auto key = Key(path, cached);
  // Covers both early exits: cached is null when the key was refused.
  if (!key || cached) return cached;
  auto text = Assets::ReadText(*key);
  if (!text) {
    Refuse(*key, text.error());
    return nullptr;
  }
  return Read(*key, *text);
}

DataAsset* AssetCache::LoadFromText(std::string_view path, std::string_view text) {
  DataAsset* cached = nullptr;
  const auto key = Key(path, cached);
  if (!key || cached) return cached;
  return Read(*key, text);
}

DataAsset* AssetCache::Read(const std::string& key, std::string_view text) {
  // An asset enters byPath_ only once complete, so a reference back to one still being read misses
  // the cache and arrives here. If A names B and B names A, the log shows "A -> B -> A".
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    std::string chain;
    for (const auto& p : loading_) chain += p + " -> ";
    Refuse(key, "its references go round in a circle: " + chain + key);
    return nullptr;
  }
  auto parsed = Json::Parse(text);
  if (!parsed) {
    Refuse(key, parsed.error());
    return nullptr;
  }
  const JsonValue& document = parsed.value();
  if (!document.is_object()) {
    Refuse(key, "an asset file must be an object with \"type\" and \"fields\", not " + Json::Describe(document));
    return nullptr;
  }
  auto typeMember = document.find("type");
  if (typeMember == document.end() || !typeMember->is_string()) {
    Refuse(key, "member 'type' must name the asset's type (a string)");
    return nullptr;
  }
  const std::string& typeName = typeMember->get_ref<const std::string&>();
  const DataAssetType* type = DataAssetTypes::Find(typeName);
  if (!type) {
    std::string known;
    for (const auto& n : DataAssetTypes::Names()) known += (known.empty() ? "" : ", ") + n;
    Refuse(key, "no asset type is called '" + typeName + "' (known: " + known + ")");
    return nullptr;
  }
  static const JsonValue NO_FIELDS = JsonValue::object();
  auto fieldsMember = document.find("fields");
  const JsonValue& fields = fieldsMember == document.end() ? NO_FIELDS : *fieldsMember;
  if (!fields.is_object()) {
    Refuse(key, "member 'fields' must be an object, not " + Json::Describe(fields));
    return nullptr;
  }

  std::unique_ptr<DataAsset> asset = type->create();
  asset->type_ = type;
  asset->assetPath_ = key;
  // The key must be on the stack while the fields are read, because references among them load
  // through this cache. Assets loaded that way stay cached even if this one is then refused.
  loading_.push_back(key);
  std::string what = type->read(fields, *asset);
  loading_.pop_back();
  if (what.empty()) what = asset->Validate();
  if (!what.empty()) {
    // "the document must be ..." reads better as the fields it is about.
    if (what.rfind("the document ", 0) == 0) what.replace(0, 13, "member 'fields' ");
    Refuse(key, what);
    return nullptr;
  }
  // Reached only after validation; on the earlier returns the unique_ptr destroys the half-made
  // asset.
  DataAsset* result = Adopt(std::move(asset));
  byPath_[key] = Ref<DataAsset>(result);
  return result;
}

DataAsset* AssetCache::Instantiate(const DataAsset& original) {
  TK_ASSERT(original.type_ != nullptr, "only assets made by the cache can be copied");
  std::unique_ptr<DataAsset> copy = original.type_->create();
  copy->type_ = original.type_;
  copy->runtimeCopy_ = true;
  // Path and type are not left to this call: the type is set above, and assetPath_ stays empty, so
  // the copy never takes the original's place in byPath_.
  original.type_->copy(original, *copy);
  return Adopt(std::move(copy));
}

void AssetCache::Unload(DataAsset& asset) {
  if (!asset.assetPath_.empty()) {
    // The identity check keeps the entry if the path now belongs to a different object.
    if (auto it = byPath_.find(asset.assetPath_); it != byPath_.end() && it->second.Get() == &asset) byPath_.erase(it);
  }
  auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& p) { return p.get() == &asset; });
  if (it == owned_.end()) return;
  // Taken out of owned_ before it dies at the end of the scope, so its destructor runs when the
  // list no longer holds it.
  std::unique_ptr<DataAsset> doomed = std::move(*it);
  owned_.erase(it);
}


}  // namespace platform
