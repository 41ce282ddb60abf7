/*
 * Picks the definition for a level number by remainder, reading the list and its length anew at
 * each call.
 */
#include "flow/DefaultLevelLoader.h"

#include "platform/base/Log.h"

DefaultLevelLoader::DefaultLevelLoader(LevelDefinitionScriptable* list) : levelDefinitionScriptable(list) {}

LevelDefinition* DefaultLevelLoader::Load(int levelToLoad) {
  LevelDefinitionScriptable* list = levelDefinitionScriptable.Get();
  if (!list) {
    platform::Log::Error("the level list of the level loader is gone; no level {} to load", levelToLoad);
    return nullptr;
  }
  const int count = list->DefinitionCount();
  // Checked before the remainder is taken, because the count is its divisor.
  TK_ASSERT(count > 0, "a level list needs at least one definition");
  return list->GetDefinition(levelToLoad % count);
}
