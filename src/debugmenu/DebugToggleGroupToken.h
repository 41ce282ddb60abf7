#pragma once
// DebugToggleGroupToken: one option of an option group (DebugToggleGroup). It holds no value;
// switching its toggle control on raises OnOptionEnabledEv, switching it off does nothing.

#include <string>

#include "debugmenu/ReziDozivBase.h"
#include "platform/base/Callback.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class DebugToggleGroupToken : public ReziDozivBase {
 public:
  platform::Event<> OnOptionEnabledEv;

  // Shows the text, subscribes the callback, takes the index, Finish (raises OnFinish).
  DebugToggleGroupToken* Init(std::string optionDescription, int index, platform::Action onOptionEnabled);
  DebugToggleGroupToken* OnOptionEnabled(platform::Action callback);
  // Shows the text; stores nothing.
  DebugToggleGroupToken* SetItemDescription(const std::string& optionDescription);
  // The toggle control's report of its new state.
  void OnToggled(bool enabled);

  int ToggleIndex() const { return toggleIndex; }
  platform::Toggle* TokenToggle() const { return tokenToggle.Get(); }
  std::string OptionText() const;

  void Awake() override { ConnectControls(); }

  static void Describe(platform::TypeDescription<DebugToggleGroupToken>& type);

 private:
  void ConnectControls();

  int toggleIndex = 0;
  platform::Ref<platform::Text> optionDescriptionLabel;  // template references
  platform::Ref<platform::Toggle> tokenToggle;
  bool connected = false;
};
