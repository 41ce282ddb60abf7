/*
 * Turns a prefab file into a Prefab without building anything yet: the returned recipe holds only
 * the path and calls SceneFile::BuildPrefab each time it runs. Errors inside the object, such as
 * an unknown component type, therefore appear at build time, not here.
 */
#include "platform/data/Prefabs.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/data/SceneFile.h"

namespace platform {

Result<Prefab> Prefabs::Load(const std::string& relativePath) {
  const nlohmann::json* doc = nullptr;
  try {
    doc = &SceneFile::ReadJson(relativePath);
  } catch (const AssetError& e) {
    return Result<Prefab>::Fail(e.what());
  }
  if (!doc->is_object()) return Result<Prefab>::Fail(relativePath + ": a prefab file is one object");
  std::string name = std::filesystem::path(relativePath).stem().string();
  // A name that is not a string is passed over here; the build itself refuses it.
  if (auto n = doc->find("name"); n != doc->end() && n->is_string()) name = n->get<std::string>();
  return Result<Prefab>::Ok(
      Prefab(name, [relativePath](GameObject& root) { SceneFile::BuildPrefab(relativePath, root); }));
}

std::optional<Prefab> Resources::Load(const std::string& path) {
  auto prefab = Prefabs::Load("resources/" + path + ".json");
  if (!prefab) {
    Log::Error("resource '{}' cannot be loaded: {}", path, prefab.error());
    return std::nullopt;
  }
  return std::move(prefab).value();
}

}  // namespace platform
