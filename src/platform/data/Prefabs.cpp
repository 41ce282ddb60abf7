#include "platform/data/Prefabs.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/data/SceneFile.h"

namespace platform {

std::optional<Prefab> Prefabs::Load(const std::string& relativePath, std::string& error) {
  nlohmann::json doc;
  try {
    doc = SceneFile::ReadJson(relativePath);
  } catch (const AssetError& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = relativePath + ": a prefab file is one object";
    return std::nullopt;
  }
  std::string name = std::filesystem::path(relativePath).stem().string();
  if (auto n = doc.find("name"); n != doc.end() && n->is_string()) name = n->get<std::string>();
  return Prefab(name, [relativePath](GameObject& root) { SceneFile::BuildPrefab(relativePath, root); });
}

std::optional<Prefab> Resources::Load(const std::string& path) {
  std::string error;
  auto prefab = Prefabs::Load("resources/" + path + ".json", error);
  if (!prefab) Log::Error("resource '{}' cannot be loaded: {}", path, error);
  return prefab;
}

}  // namespace platform
