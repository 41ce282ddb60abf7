#pragma once
// Prefabs: prefab files under the assets folder, and the resource loader.
//
// Load("prefabs/Hazard.json") gives a Prefab whose recipe builds the file's object; its name
// is the file's root "name" (or the file name without extension). The file is read and
// checked once, then kept. Resources::Load("Popups/Prefabs/WinPopup") finds
// resources/Popups/Prefabs/WinPopup.json.

#include <optional>
#include <string>

#include "platform/base/Result.h"
#include "platform/objects/Prefab.h"

namespace platform {

class Prefabs {
 public:
  Prefabs() = delete;
  // Fails when the file is missing or is not a JSON object.
  static Result<Prefab> Load(const std::string& relativePath);
};

class Resources {
 public:
  Resources() = delete;
  // nullopt, with an error in the log naming the path, when there is no such prefab.
  static std::optional<Prefab> Load(const std::string& path);
};

}  // namespace platform
