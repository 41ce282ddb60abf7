#pragma once
// LevelCompletePopup: "Level {0} Completed!"; its button closes it and announces success.
// With a statsText it also says what the run came to ("4 hits, 1 combo, biggest -50").
// An end-of-level popup like WinPopup, with a fixed caption and its button under the name
// "nextLevelButton".

#include <string>

#include "core/SuccessPopupClosedEvent.h"
#include "platform/data/TypeDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GameOverPopup.h"

class LevelCompletePopup : public GameOverPopup<EventSystem::SuccessPopupClosedEvent> {
 public:
  static constexpr const char* TEXT_FORMAT = "Level {0} Completed!";

  platform::Ref<platform::Text> statsText;  // optional: the run's hits and combos

  LevelCompletePopup() { textToShow = TEXT_FORMAT; }

  // "N hit(s), M combo(s), biggest -X"; no combo part without combos.
  static std::string StatsLine(const RunSummary& run);

  platform::Button* nextLevelButton() const { return continueButton.Get(); }

  EventSystem::SuccessPopupClosedEvent GameEvent() const override { return {}; }
  const char* PopupClass() const override { return "LevelCompletePopup"; }
  void ShowRunSummary(const RunSummary& run) override;

  static void Describe(platform::TypeDescription<LevelCompletePopup>& type) {
    DescribeLevelEnd(type, "nextLevelButton");
    type.Required("statsText", &LevelCompletePopup::statsText);
  }
};
