#pragma once
// LevelCompletePopup: "Level {0} Completed!"; its button closes it and announces success.
// With a statsText it also says what the run came to ("4 hits, 1 combo, biggest -50").

#include "platform/data/TypeDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/IPopUp.h"

class LevelCompletePopup : public IPopUp {
 public:
  static constexpr const char* TEXT_FORMAT = "Level {0} Completed!";

  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> nextLevelButton;
  platform::Ref<platform::Text> statsText;  // optional: the run's hits and combos

  // "N hit(s), M combo(s), biggest -X"; no combo part without combos.
  static std::string StatsLine(const RunSummary& run);

  void Open() override;
  const char* PopupClass() const override { return "LevelCompletePopup"; }
  void ShowRunSummary(const RunSummary& run) override;
  std::string PopupText() const override { return text ? text->text() : std::string(); }

  static void Describe(platform::TypeDescription<LevelCompletePopup>& type) {
    type.Required("text", &LevelCompletePopup::text)
        .Required("nextLevelButton", &LevelCompletePopup::nextLevelButton)
        .Required("statsText", &LevelCompletePopup::statsText);
  }

 private:
  void OnClickNext();
};
