#pragma once
// WinPopup: the end-of-level popup of a won level; announces success.

#include "core/SuccessPopupClosedEvent.h"
#include "ui/GameOverPopup.h"

class WinPopup : public GameOverPopup<EventSystem::SuccessPopupClosedEvent> {
 public:
  EventSystem::SuccessPopupClosedEvent GameEvent() const override { return {}; }
  const char* PopupClass() const override { return "WinPopup"; }

  static void Describe(platform::TypeDescription<WinPopup>& type) { DescribeGameOver(type); }
};
