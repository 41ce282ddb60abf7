#pragma once
// FailedPopupClosedEvent: a popup that ended a level with failure was closed (its button was pressed).

#include "core/GameEvent.h"

namespace EventSystem {

class FailedPopupClosedEvent final : public GameEvent {};

}  // namespace EventSystem
