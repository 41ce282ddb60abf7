/*
 * Runs a button's callbacks when it is clicked. Awake or Init, whichever comes first, hooks the
 * control's click, which then reaches the subscribers through OnButtonClickedEv.
 */
#include "debugmenu/DebugButton.h"

DebugButton* DebugButton::Init(std::string description, platform::Action onButtonClicked) {
  ConnectControls();
  SetItemDescription(std::move(description));
  OnButtonClickedEv.Subscribe(std::move(onButtonClicked));
  ReziDozivBase::Finish();
  return this;
}

DebugButton* DebugButton::SetItemDescription(std::string description) {
  buttonDescription = std::move(description);
  // The text is kept in buttonDescription first, so ButtonDescription() holds it even while there
  // is no label.
  if (platform::Text* label = valueDescriptionLabel.Get()) label->SetText(buttonDescription);
  return this;
}

DebugButton* DebugButton::OnButtonClicked(platform::Action callback) {
  OnButtonClickedEv.Subscribe(std::move(callback));
  return this;
}

void DebugButton::ConnectControls() {
  // Awake and Init both call this; without the flag one click would run the callbacks twice.
  if (connected) return;
  connected = true;
  if (platform::Button* control = button.Get()) {
    control->onClick.Subscribe(platform::Bind<&DebugButton::OnCickledHandler>(this));
  }
}

void DebugButton::Describe(platform::TypeDescription<DebugButton>& type) {
  DescribeBase(type);
  type.Required("valueDescriptionLabel", &DebugButton::valueDescriptionLabel).Required("button", &DebugButton::button);
}
