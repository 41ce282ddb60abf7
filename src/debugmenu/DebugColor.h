#pragma once
// DebugColor: a colour item chosen with the colour picker control. Its key prefix is empty:
// the colour is stored under PrefKey alone (with the factory's default store, as JSON text).
//
// Loading (Finish): a stored colour is applied through UpdateValue (told, saved again) and only
// then shown in the picker; with nothing stored the picker shows the default first, then
// UpdateValue(default). A colour applied by the page through UpdateValue is told and stored,
// but the picker keeps showing its previous colour until the user changes it or a reset.
// Before its first frame the item subscribes UpdateValue to the picker, so every colour the
// user picks is told and saved at once.

#include "debugmenu/DebugColorData.h"
#include "debugmenu/DebugItemSetters.h"
#include "platform/base/Callback.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Text.h"

class DebugColor : public DebugItemSetters<DebugColor, platform::Color> {
 public:
  platform::Event<platform::Color> OnColorValueChanged;  // every UpdateValue

  // Store, description and key part; shows the description; listener; default; Finish.
  DebugColor* Init(std::string description, std::string customPrefKey, Store store, platform::Color defaultColor,
                   platform::Callback<void(platform::Color)> callback);
  DebugColor* OnValueChanged(platform::Callback<void(platform::Color)> callback);
  DebugColor* Finish() override;

  // currentValue = c; tells the listeners; saves. Does not move the picker.
  void UpdateValue(platform::Color c);
  // Value, listeners, store and picker back to the default.
  void ResetValue();
  DebugColorData GetDebugColorData() const { return {currentValue}; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return valueLabel.Get(); }

  std::string DebugPrefKey() const override { return ""; }
  const std::string& ValueDescription() const { return valueDescription; }

  void Start() override;

  static void Describe(platform::TypeDescription<DebugColor>& type);

 private:
  void ShowInPicker(platform::Color c);

  platform::Ref<platform::ColorPicker> colorPicker;  // template references
  platform::Ref<platform::Text> valueLabel;
};
