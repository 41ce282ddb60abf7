/*
 * Runs a text item whose changes all pass through UpdateValue, whether loaded, typed, pasted or
 * reset. Init sets the store, listener, key and default before Finish, because Finish loads with
 * them and already notifies and saves.
 */
#include "debugmenu/DebugLabel.h"

DebugLabel* DebugLabel::Init(std::string description, std::string customPrefKey, Store store,
                             platform::Callback<void(std::string)> onValueUpdated, platform::Color newBackgroundColor,
                             std::string defaultText) {
  saveStrategy = std::move(store);
  OnValueUpdated.Subscribe(std::move(onValueUpdated));
  SetItemDescription(std::move(description));
  SetCustomItemPref(std::move(customPrefKey));
  SetDefaultValue(std::move(defaultText));
  SetBackgroundColor(newBackgroundColor);
  return Finish();
}

DebugLabel* DebugLabel::OnValueChanged(platform::Callback<void(std::string)> callback) {
  OnValueUpdated.Subscribe(std::move(callback));
  return this;
}

DebugLabel* DebugLabel::Finish() {
  ConnectControls();
  UpdateValue(StoredOrDefault());
  ReziDozivBase::Finish();
  return this;
}

void DebugLabel::UpdateValue(const std::string& newValue) {
  currentValue = newValue;
  // Listeners run before the field is refreshed and before Save, so they should use the text
  // passed to them.
  OnValueUpdated.Raise(currentValue);
  if (platform::InputField* field = debugInputField.Get()) field->SetText(currentValue);
  Save();
}

void DebugLabel::ConnectControls() {
  // Awake and Finish both come here; a second subscription would make each edit update twice.
  if (connected) return;
  connected = true;
  if (platform::InputField* field = debugInputField.Get()) {
    field->onEndEdit.Subscribe(platform::Bind<&DebugLabel::UpdateValueFromInput>(this));
  }
}

void DebugLabel::Describe(platform::TypeDescription<DebugLabel>& type) {
  DescribeBase(type);
  type.Required("debugInputField", &DebugLabel::debugInputField).Required("valueLabel", &DebugLabel::valueLabel);
}
