#pragma once
// LevelLoadedEvent: the level catalogue resolved the level to play.

#include "core/GameEvent.h"

namespace EventSystem {

class LevelLoadedEvent final : public GameEvent {};

}  // namespace EventSystem
