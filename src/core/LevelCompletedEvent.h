#pragma once
// LevelCompletedEvent: the current level was completed; the user progress moves on by one.

#include "core/GameEvent.h"

namespace EventSystem {

class LevelCompletedEvent final : public GameEvent {};

}  // namespace EventSystem
