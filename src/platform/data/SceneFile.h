#pragma once
// SceneFile: builds objects from the JSON of scene and prefab files.
//
// Scene file:  {"objects": [ <object>, ... ]}
// Prefab file: <object>
// Object:      {"id": "mask", "name": "FadeMask", "active": true, "layer": "UI",
//               "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z],
//               "rect": {"anchorMin": [..], "anchorMax": [..], "pivot": [..],
//                        "anchoredPosition": [..], "sizeDelta": [..]},
//               "components": [{"type": "RawImage", "color": [0, 0, 0, 1]}, ...],
//               "children": [ <object>, ... ]}
//          or  {"prefab": "prefabs/Hazard.json", "name": .., "position": .., ...}: an instance
//               of another prefab file placed here.
// A "rect" member gives the object a RectTransform. Component members other than "type"
// are its authored fields. Ids are local to one file; fields refer to objects by id, or to an
// object below one by the path of child names after it ("figure/Pelvis": the part of a prefab
// instance).
//
// Building is all or nothing: on the first error, everything built from the file is
// destroyed and the error names the file and the field, for example
//   assets/scenes/Level1.json: objects[0] "Canvas" > components[1] UIService > fadeTime:
//   expected a number, got a string

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/objects/AssetError.h"

namespace platform {

class GameObject;
class Transform;

struct LoadContext {
  std::string file;                        // the file being read, for messages
  std::map<std::string, GameObject*> ids;  // objects of this file by id
  std::vector<std::string> path;           // where in the file the reader is
  int prefabDepth = 0;                     // prefabs inside prefabs, to stop cycles

  std::string Where() const;
};

class SceneFile {
 public:
  SceneFile() = delete;

  // Builds a scene file's objects as roots of the active scene. Throws AssetError.
  static void BuildScene(const std::string& relativePath, int prefabDepth = 0);
  // Fills root (already created) from a prefab file's object. Throws AssetError.
  static void BuildPrefab(const std::string& relativePath, GameObject& root, int prefabDepth = 0);
  // Reads and parses a file of the assets folder, once per run: the document is kept in the
  // engine's asset cache and shared by every later build (until ForgetFiles). Throws
  // AssetError.
  static const nlohmann::json& ReadJson(const std::string& relativePath);
  // The key under which the asset cache keeps what is read from that file: its path under
  // the assets folder, however spelt.
  static std::string FileKey(const std::string& relativePath);
  // Drops the kept documents (and what readers built from them), so that the next build
  // reads the files again. For tools that rewrite files during a run; never during a build.
  static void ForgetFiles();

  // Reads an object's "rect" member (an object) onto its RectTransform, adding one first.
  // RectTransform lives in the UI layer above this one, which provides the reader; the
  // engine sets it. Throws AssetError.
  using RectReader = void (*)(const nlohmann::json& rect, GameObject& object, LoadContext& context);
  static void SetRectReader(RectReader reader);
};

}  // namespace platform
