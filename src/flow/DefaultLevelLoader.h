#pragma once
// DefaultLevelLoader: serves level numbers from a level list, wrapping around its end, so
// that the levels repeat in a cycle (with three definitions, levels 0, 1, 2, 3, 4, 7 give
// the first, second, third, first, second, second).

#include "flow/ILevelLoader.h"
#include "flow/LevelDefinitionScriptable.h"
#include "platform/objects/Ref.h"

class DefaultLevelLoader : public ILevelLoader {
 public:
  explicit DefaultLevelLoader(LevelDefinitionScriptable* levelDefinitionScriptable);

  // The remainder of levelToLoad divided by the number of definitions (truncating toward
  // zero), looked up in the list. The level number must not be negative and the list must
  // not be empty (both asserted); null, with an error, once the list asset is destroyed.
  LevelDefinition* Load(int levelToLoad) override;

  platform::Ref<LevelDefinitionScriptable> levelDefinitionScriptable;
};
