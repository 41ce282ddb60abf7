#pragma once
// GameOverPopup<T>: an end-of-level popup showing textToShow with the level number; its
// button closes it and dispatches a new T on the bus. T is an event class.
//
// The base of every end-of-level popup: WinPopup and LosePopup read textToShow from their
// template; LevelCompletePopup and LevelFailPopup have a fixed caption and name their button
// in their template as the game's design does (DescribeLevelEnd).

#include <string>

#include "core/DefaultGameEventSystemManager.h"
#include "platform/base/TextFormat.h"
#include "platform/data/TypeDescription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/IPopUp.h"
#include "ui/LevelNumber.h"

template <class T>
class GameOverPopup : public IPopUp {
 public:
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> continueButton;
  std::string textToShow = "LEVEL {0} FAILED";  // "{0}": the level number shown to the player

  // A new event to announce when the button is pressed.
  virtual T GameEvent() const = 0;

  void Open() override {
    IPopUp::Open();
    SetLevelText();
    if (continueButton) continueButton->onClick.Subscribe(platform::Bind<&GameOverPopup::OnClickNext>(this));
  }

  virtual void SetLevelText() {
    if (text) text->SetText(platform::FormatText(textToShow, {std::to_string(DisplayedLevelNumber())}));
  }

  std::string PopupText() const override { return text ? text->text() : std::string(); }
  bool EndsLevel() const override { return true; }

  template <class P>
  static void DescribeGameOver(platform::TypeDescription<P>& type) {
    DescribeLevelEnd(type, "continueButton");
    type.Field("textToShow", &GameOverPopup::textToShow);
  }

  // The text and the button, the button under buttonName; textToShow stays the class's.
  template <class P>
  static void DescribeLevelEnd(platform::TypeDescription<P>& type, const char* buttonName) {
    type.Required("text", &GameOverPopup::text).Required(buttonName, &GameOverPopup::continueButton);
  }

 private:
  void OnClickNext() {
    continueButton->SetInteractable(false);
    Close();
    if (auto* manager = DefaultGameEventSystemManager::Instance()) manager->GameEventSystem().Dispatch(GameEvent());
  }
};
