/*
 * Builds the level loader at the first request and returns that same object afterwards; the asset
 * keeps ownership of it.
 */
#include "flow/DefaultLevelLoaderScriptable.h"

ILevelLoader* DefaultLevelLoaderScriptable::LevelLoader() {
  if (!defaultLevelLoader) defaultLevelLoader = std::make_unique<DefaultLevelLoader>(levelDefinitionScriptable.Get());
  return defaultLevelLoader.get();
}

std::string DefaultLevelLoaderScriptable::Validate() const {
  return levelDefinitionScriptable ? "" : "member 'levelDefinitionScriptable' must name a level list";
}
