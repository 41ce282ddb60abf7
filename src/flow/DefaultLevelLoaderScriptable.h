#pragma once
// DefaultLevelLoaderScriptable: the loader asset that serves a level list asset through a
// DefaultLevelLoader, made on first use and held from then on.
//
//   {"type": "DefaultLevelLoaderScriptable",
//    "fields": {"levelDefinitionScriptable": "levels/LevelList.json"}}

#include <memory>
#include <string>

#include "flow/DefaultLevelLoader.h"
#include "flow/LevelDefinitionScriptable.h"
#include "flow/LevelLoaderScriptable.h"
#include "platform/objects/Ref.h"

class DefaultLevelLoaderScriptable : public LevelLoaderScriptable {
 public:
  platform::Ref<LevelDefinitionScriptable> levelDefinitionScriptable;  // authored: the level list
  std::unique_ptr<DefaultLevelLoader> defaultLevelLoader;              // made on first use

  // The loader for levelDefinitionScriptable as it was at the first call.
  ILevelLoader* LevelLoader() override;

  // The level list must be named.
  std::string Validate() const override;

  template <class F>
  static void JsonFields(F& f) {
    LevelLoaderScriptable::JsonFields(f);
    f("levelDefinitionScriptable", &DefaultLevelLoaderScriptable::levelDefinitionScriptable);
  }
};
