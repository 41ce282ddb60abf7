#pragma once
// DataScenes: the scene source for scene files, assets/scenes/<name>.json.

#include "platform/objects/SceneManager.h"

namespace platform {

class DataScenes : public SceneManager::SceneSource {
 public:
  bool Has(const std::string& name) const override;
  // Logs the file's error and leaves the scene empty when it does not load.
  bool Build(const std::string& name, Scene& scene) override;

  static std::string PathOf(const std::string& name) { return "scenes/" + name + ".json"; }
};

}  // namespace platform
