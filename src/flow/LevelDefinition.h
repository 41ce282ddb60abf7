#pragma once
// LevelDefinition: one level of the catalogue: the scene to load for it.

#include <string>

#include "flow/GenericDefinition.h"

class LevelDefinition : public GenericDefinition {
 public:
  LevelDefinition() = default;
  explicit LevelDefinition(std::string scene) : sceneToLoad(std::move(scene)) {}

  std::string sceneToLoad;  // the name under which the scene loader knows the level's scene

  template <class F>
  static void JsonFields(F& f) {
    GenericDefinition::JsonFields(f);
    f("sceneToLoad", &LevelDefinition::sceneToLoad);
  }
};
