#pragma once
// LevelLoaderScriptable: a data asset that supplies the level loader of the catalogue.

#include "flow/ILevelLoader.h"
#include "platform/data/DataAsset.h"

class LevelLoaderScriptable : public platform::DataAsset {
 public:
  // Owned by the asset; lives as long as it does. Null when the asset cannot make one.
  virtual ILevelLoader* LevelLoader() = 0;

  template <class F>
  static void JsonFields(F&) {}
};
