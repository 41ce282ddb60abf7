#pragma once
// LevelCompletePopup: "Level {0} Completed!"; its button closes it and announces success.

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/data/TypeDescription.h"
#include "ui/IPopUp.h"

class LevelCompletePopup : public IPopUp {
 public:
  static constexpr const char* TEXT_FORMAT = "Level {0} Completed!";

  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> nextLevelButton;

  void Open() override;
  const char* PopupClass() const override { return "LevelCompletePopup"; }
  std::string PopupText() const override { return text ? text->text() : std::string(); }

  static void Describe(platform::TypeDescription<LevelCompletePopup>& type) {
    type.Field("text", &LevelCompletePopup::text).Field("nextLevelButton", &LevelCompletePopup::nextLevelButton);
  }

 private:
  void OnClickNext();
};
