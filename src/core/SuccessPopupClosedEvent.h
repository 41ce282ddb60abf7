#pragma once
// SuccessPopupClosedEvent: a popup that ended a level with success was closed (its button was pressed).

#include "core/GameEvent.h"

namespace EventSystem {

class SuccessPopupClosedEvent final : public GameEvent {};

}  // namespace EventSystem
