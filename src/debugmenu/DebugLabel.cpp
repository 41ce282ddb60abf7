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

DebugLabel* DebugLabel::SetSaveDataStrategy(Store store) {
  saveStrategy = std::move(store);
  return this;
}

DebugLabel* DebugLabel::SetCustomItemPref(std::string customPrefKey) {
  ReziDozivBase::SetCustomItemPref(std::move(customPrefKey));
  return this;
}

DebugLabel* DebugLabel::SetBackgroundColor(platform::Color color) {
  ReziDozivBase::SetBackgroundColor(color);
  return this;
}

DebugLabel* DebugLabel::SetDefaultValue(std::string value) {
  ReziDozivBaseSaveable::SetDefaultValue(std::move(value));
  return this;
}

DebugLabel* DebugLabel::SetItemDescription(std::string description) {
  ReziDozivBase::SetItemDescription(std::move(description));
  if (platform::Text* label = valueLabel.Get()) label->SetText(valueDescription);
  return this;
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
  OnValueUpdated.Raise(currentValue);
  if (platform::InputField* field = debugInputField.Get()) field->SetText(currentValue);
  Save();
}

void DebugLabel::ConnectControls() {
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
