#pragma once
// DebugButton: a labelled button item that runs callbacks; it holds no value and is never part
// of a page snapshot.

#include <string>

#include "debugmenu/ReziDozivBase.h"
#include "platform/base/Callback.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class DebugButton : public ReziDozivBase {
 public:
  platform::Event<> OnButtonClickedEv;  // raised by OnCickledHandler

  // Stores and shows the text, subscribes the callback, Finish (raises OnFinish).
  DebugButton* Init(std::string description, platform::Action onButtonClicked);
  DebugButton* SetItemDescription(std::string description);  // stores and shows
  DebugButton* OnButtonClicked(platform::Action callback);
  // The button control's click.
  void OnCickledHandler() { OnButtonClickedEv.Raise(); }

  const std::string& ButtonDescription() const { return buttonDescription; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return valueDescriptionLabel.Get(); }
  void Awake() override { ConnectControls(); }

  static void Describe(platform::TypeDescription<DebugButton>& type);

 private:
  void ConnectControls();

  platform::Ref<platform::Text> valueDescriptionLabel;  // template references
  platform::Ref<platform::Button> button;
  std::string buttonDescription;
  bool connected = false;
};
