/*
 * Keeps an on/off item's value and its toggle control in step. UpdateValue pushes a loaded or
 * reset value into the control; the control's change event returns through OnSwitchClickedHandler,
 * which tells the listeners and saves. Without a control, currentValue alone carries the state.
 */
#include "debugmenu/DebugToggle.h"

DebugToggle* DebugToggle::Init(std::string description, std::string customPrefKey, Store store,
                               platform::Callback<void(bool)> onToggleChanged, bool defaultState) {
  saveStrategy = std::move(store);
  SetItemDescription(std::move(description));
  SetCustomItemPref(std::move(customPrefKey));
  SetDefaultValue(defaultState);
  // Must come before Finish: a stored value that differs from the control's state is reported
  // during that load, and a later subscriber would miss it.
  OnToggleChanged.Subscribe(std::move(onToggleChanged));
  return Finish();
}

DebugToggle* DebugToggle::OnValueChanged(platform::Callback<void(bool)> callback) {
  OnToggleChanged.Subscribe(std::move(callback));
  return this;
}

DebugToggle* DebugToggle::Finish() {
  // Connect before the update, or the change it causes in the control would not reach the handler.
  ConnectControls();
  UpdateValue(StoredOrDefault(), true);
  ReziDozivBase::Finish();
  return this;
}

void DebugToggle::OnSwitchClickedHandler(bool enabled) {
  // The control already holds this state, so setting it again reports nothing and the handler does
  // not recurse; the call refreshes currentValue for Save.
  UpdateValue(enabled, false);
  OnToggleChanged.Raise(enabled);
  Save();
}

void DebugToggle::UpdateValue(bool newValue, bool instantUpdate) {
  platform::Toggle* toggle = CurrentToggle();
  if (toggle) toggle->SetIsOn(newValue);
  currentValue = toggle ? toggle->isOn() : newValue;
  if (instantUpdate) {
    if (SwitchToken* token = switchToggle.Get()) token->InstantUpdateVisualSwitch();
  }
}

DebugBoolData DebugToggle::GetDebugBoolData() const {
  const platform::Toggle* toggle = CurrentToggle();
  return {toggle ? toggle->isOn() : currentValue};
}

platform::Toggle* DebugToggle::CurrentToggle() const {
  const SwitchToken* token = switchToggle.Get();
  return token ? token->SwitchToggle() : nullptr;
}

void DebugToggle::ConnectControls() {
  if (connected) return;
  connected = true;
  if (platform::Toggle* toggle = CurrentToggle()) {
    toggle->onValueChanged.Subscribe(platform::Bind<&DebugToggle::OnSwitchClickedHandler>(this));
  }
}

void DebugToggle::Describe(platform::TypeDescription<DebugToggle>& type) {
  DescribeBase(type);
  type.Required("switchToggle", &DebugToggle::switchToggle).Required("valueLabel", &DebugToggle::valueLabel);
}
