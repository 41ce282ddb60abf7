/*
 * Turns one option's toggle control into an event that fires on selection only. Init connects the
 * control, shows the text, subscribes the creator's callback and raises OnFinish; from then on
 * OnToggled passes each switch-on to OnOptionEnabledEv. The label is the only place the text is
 * kept, so OptionText reads it back from there.
 */
#include "debugmenu/DebugToggleGroupToken.h"

DebugToggleGroupToken* DebugToggleGroupToken::Init(std::string optionDescription, int index,
                                                   platform::Action onOptionEnabled) {
  ConnectControls();
  SetItemDescription(optionDescription);
  OnOptionEnabledEv.Subscribe(std::move(onOptionEnabled));
  toggleIndex = index;
  ReziDozivBase::Finish();
  return this;
}

DebugToggleGroupToken* DebugToggleGroupToken::OnOptionEnabled(platform::Action callback) {
  OnOptionEnabledEv.Subscribe(std::move(callback));
  return this;
}

DebugToggleGroupToken* DebugToggleGroupToken::SetItemDescription(const std::string& optionDescription) {
  if (platform::Text* label = optionDescriptionLabel.Get()) label->SetText(optionDescription);
  return this;
}

void DebugToggleGroupToken::OnToggled(bool enabled) {
  // Dropping the off report means that, when the selection moves, the option losing it does not
  // save its own index over the new one.
  if (enabled) OnOptionEnabledEv.Raise();
}

std::string DebugToggleGroupToken::OptionText() const {
  const platform::Text* label = optionDescriptionLabel.Get();
  return label ? label->text() : std::string();
}

void DebugToggleGroupToken::ConnectControls() {
  // Awake and Init both come here; a second subscription would run the callbacks twice per switch.
  if (connected) return;
  connected = true;
  if (platform::Toggle* toggle = tokenToggle.Get()) {
    toggle->onValueChanged.Subscribe(platform::Bind<&DebugToggleGroupToken::OnToggled>(this));
  }
}

void DebugToggleGroupToken::Describe(platform::TypeDescription<DebugToggleGroupToken>& type) {
  DescribeBase(type);
  type.Required("optionDescriptionLabel", &DebugToggleGroupToken::optionDescriptionLabel)
      .Required("tokenToggle", &DebugToggleGroupToken::tokenToggle);
}
