/*
 * Keeps a colour value in step with its listeners, its store and the picker. Picked, loaded and
 * reset colours all pass through UpdateValue, which sets the value, tells the listeners and then
 * saves.
 */
#include "debugmenu/DebugColor.h"

using platform::Color;

DebugColor* DebugColor::Init(std::string description, std::string customPrefKey, Store store, Color defaultColor,
                             platform::Callback<void(Color)> callback) {
  // Store, key part, listener and default must all be in place before Finish, which loads by key,
  // falls back to the default and tells the listener the starting colour.
  saveStrategy = std::move(store);
  SetItemDescription(std::move(description));
  SetCustomItemPref(std::move(customPrefKey));
  OnColorValueChanged.Subscribe(std::move(callback));
  SetDefaultValue(defaultColor);
  return Finish();
}

DebugColor* DebugColor::OnValueChanged(platform::Callback<void(Color)> callback) {
  OnColorValueChanged.Subscribe(std::move(callback));
  return this;
}

DebugColor* DebugColor::Finish() {
  const std::string key = StorageKey();
  // An item without a store takes the default branch, as one with nothing stored does.
  if (saveStrategy && saveStrategy->HasData(key)) {
    UpdateValue(saveStrategy->LoadData(key));
    ShowInPicker(currentValue);
  } else {
    ShowInPicker(defaultValue);
    UpdateValue(defaultValue);
  }
  ReziDozivBase::Finish();
  return this;
}

void DebugColor::UpdateValue(Color c) {
  currentValue = c;
  OnColorValueChanged.Raise(c);
  Save();
}

void DebugColor::ResetValue() {
  currentValue = defaultValue;
  UpdateValue(currentValue);
  // UpdateValue leaves the picker alone, so the default has to be shown here.
  ShowInPicker(currentValue);
}

void DebugColor::Start() {
  if (platform::ColorPicker* picker = colorPicker.Get()) {
    picker->onColorChanged.Subscribe(platform::Bind<&DebugColor::UpdateValue>(this));
  }
}

void DebugColor::ShowInPicker(Color c) {
  if (platform::ColorPicker* picker = colorPicker.Get()) picker->SetColor(c);
}

void DebugColor::Describe(platform::TypeDescription<DebugColor>& type) {
  DescribeBase(type);
  type.Required("colorPicker", &DebugColor::colorPicker).Required("valueLabel", &DebugColor::valueLabel);
}
