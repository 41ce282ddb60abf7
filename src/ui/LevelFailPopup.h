#pragma once
// LevelFailPopup: "Level {0} Failed"; its button closes it and announces the failure.
// An end-of-level popup like LosePopup, with a fixed caption and its button under the name
// "retryButton".

#include "core/FailedPopupClosedEvent.h"
#include "platform/data/TypeDescription.h"
#include "platform/ui/Button.h"
#include "ui/GameOverPopup.h"

class LevelFailPopup : public GameOverPopup<EventSystem::FailedPopupClosedEvent> {
 public:
  static constexpr const char* TEXT_FORMAT = "Level {0} Failed";

  LevelFailPopup() { textToShow = TEXT_FORMAT; }

  platform::Button* retryButton() const { return continueButton.Get(); }

  EventSystem::FailedPopupClosedEvent GameEvent() const override { return {}; }
  const char* PopupClass() const override { return "LevelFailPopup"; }

  static void Describe(platform::TypeDescription<LevelFailPopup>& type) { DescribeLevelEnd(type, "retryButton"); }
};
