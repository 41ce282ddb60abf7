#pragma once
// ForceReloadLevelEvent: asks the game flow to fade out and load the current level's scene.

#include "core/GameEvent.h"

class ForceReloadLevelEvent final : public EventSystem::GameEvent {};
