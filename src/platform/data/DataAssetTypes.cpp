#include "platform/data/DataAssetTypes.h"

#include <map>

namespace platform {

namespace {
// Entries are never removed, so pointers to them stay valid for the whole run; a name
// registered again gets a new entry (the old one lives on for the assets made from it).
std::map<std::string, std::unique_ptr<DataAssetType>, std::less<>>& ByName() {
  static std::map<std::string, std::unique_ptr<DataAssetType>, std::less<>> types;
  return types;
}
std::vector<std::unique_ptr<DataAssetType>>& Replaced() {
  static std::vector<std::unique_ptr<DataAssetType>> old;
  return old;
}
}  // namespace

void DataAssetTypes::Add(DataAssetType type) {
  auto& types = ByName();
  auto entry = std::make_unique<DataAssetType>(std::move(type));
  auto it = types.find(entry->name);
  if (it != types.end()) {
    Replaced().push_back(std::move(it->second));
    it->second = std::move(entry);
  } else {
    const std::string name = entry->name;
    types.emplace(name, std::move(entry));
  }
}

const DataAssetType* DataAssetTypes::Find(std::string_view name) {
  auto& types = ByName();
  auto it = types.find(name);
  return it == types.end() ? nullptr : it->second.get();
}

const DataAssetType* DataAssetTypes::Find(std::type_index type) {
  for (const auto& [name, entry] : ByName()) {
    if (entry->type == type) return entry.get();
  }
  return nullptr;
}

std::vector<std::string> DataAssetTypes::Names() {
  std::vector<std::string> names;
  for (const auto& [name, entry] : ByName()) names.push_back(name);
  return names;
}

}  // namespace platform
