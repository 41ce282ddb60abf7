#pragma once
// LosePopup: the end-of-level popup of a lost level; announces the failure.

#include "core/FailedPopupClosedEvent.h"
#include "ui/GameOverPopup.h"

class LosePopup : public GameOverPopup<EventSystem::FailedPopupClosedEvent> {
 public:
  EventSystem::FailedPopupClosedEvent GameEvent() const override { return {}; }
  const char* PopupClass() const override { return "LosePopup"; }

  static void Describe(platform::TypeDescription<LosePopup>& type) { DescribeGameOver(type); }
};
