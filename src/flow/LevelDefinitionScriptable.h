#pragma once
// LevelDefinitionScriptable: the data asset that lists the levels, in order (assets/levels).

#include "flow/GenericLevelDefinitionScriptable.h"
#include "flow/LevelDefinition.h"

class LevelDefinitionScriptable final : public GenericLevelDefinitionScriptable<LevelDefinition> {};
