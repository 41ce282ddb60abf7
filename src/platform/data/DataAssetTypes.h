#pragma once
// DataAssetTypes: the data-asset types that files may name, registered once per run.
//
//   DataAssetTypes::Register<LevelDefinitionScriptable>("LevelDefinitionScriptable");
//
// A registered type is default-constructible and declares its fields with JsonFields (see
// DataAsset). Registering a name again replaces its entry. Registration is process-wide and
// happens before assets are loaded (the executable registers every type at start-up).

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/data/DataAsset.h"
#include "platform/data/Json.h"

namespace platform {

struct DataAssetType {
  std::string name;
  std::type_index type = typeid(void);
  std::unique_ptr<DataAsset> (*create)() = nullptr;
  void (*write)(std::string& out, const DataAsset& asset) = nullptr;
  // "" or what is wrong, naming the member.
  std::string (*read)(const JsonValue& fields, DataAsset& asset) = nullptr;
  // Copies every declared field from one asset of this type to another.
  void (*copy)(const DataAsset& from, DataAsset& to) = nullptr;
};

class DataAssetTypes {
 public:
  DataAssetTypes() = delete;

  template <class T>
  static void Register(std::string name);

  // Null when nothing is registered under the name (or for the C++ type).
  static const DataAssetType* Find(std::string_view name);
  static const DataAssetType* Find(std::type_index type);
  // Registered names, sorted, for messages.
  static std::vector<std::string> Names();

 private:
  static void Add(DataAssetType type);

  template <class T>
  struct FieldCopier {
    const T& from;
    T& to;
    template <class M, class B>
    void operator()(std::string_view, M B::*member) {
      to.*member = from.*member;
    }
  };
};

template <class T>
void DataAssetTypes::Register(std::string name) {
  static_assert(std::is_base_of_v<DataAsset, T>, "a data asset derives from DataAsset");
  static_assert(std::is_default_constructible_v<T> && !std::is_abstract_v<T>, "files make their assets by default");
  DataAssetType type;
  type.name = std::move(name);
  type.type = typeid(T);
  type.create = []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); };
  type.write = [](std::string& out, const DataAsset& asset) { Json::Append(out, static_cast<const T&>(asset)); };
  type.read = [](const JsonValue& fields, DataAsset& asset) { return Json::ReadFrom(fields, static_cast<T&>(asset)); };
  type.copy = [](const DataAsset& from, DataAsset& to) {
    FieldCopier<T> copier{static_cast<const T&>(from), static_cast<T&>(to)};
    JsonDescription<T>::Fields(copier);
  };
  Add(std::move(type));
}

}  // namespace platform
