#pragma once
// LevelFailPopup: "Level {0} Failed"; its button closes it and announces the failure.

#include "platform/data/TypeDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/IPopUp.h"

class LevelFailPopup : public IPopUp {
 public:
  static constexpr const char* TEXT_FORMAT = "Level {0} Failed";

  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> retryButton;

  void Open() override;
  const char* PopupClass() const override { return "LevelFailPopup"; }
  std::string PopupText() const override { return text ? text->text() : std::string(); }

  static void Describe(platform::TypeDescription<LevelFailPopup>& type) {
    type.Required("text", &LevelFailPopup::text).Required("retryButton", &LevelFailPopup::retryButton);
  }

 private:
  void OnClickNext();
};
