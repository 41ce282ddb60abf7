#pragma once
// DebugLabel: a free-text item edited in an input field. Any text is accepted, the empty one
// included; every update tells the listeners and saves under "DebugLabel" + PrefKey. The
// field's end-of-edit event brings typed text back (connected when the item wakes or
// finishes, whichever comes first).

#include <string>

#include "debugmenu/DebugItemSetters.h"
#include "debugmenu/DebugLabelData.h"
#include "platform/base/Callback.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

class DebugLabel : public DebugItemSetters<DebugLabel, std::string> {
 public:
  static constexpr const char* DEBUG_PREF_KEY = "DebugLabel";

  platform::Event<std::string> OnValueUpdated;  // every UpdateValue

  // Store; listener; description and key part; shows the description; default; background;
  // Finish.
  DebugLabel* Init(std::string description, std::string customPrefKey, Store store,
                   platform::Callback<void(std::string)> onValueUpdated, platform::Color newBackgroundColor,
                   std::string defaultText);
  DebugLabel* OnValueChanged(platform::Callback<void(std::string)> callback);
  // Loads (stored text or the default, through UpdateValue, so it is saved), raises OnFinish.
  DebugLabel* Finish() override;

  void UpdateValueFromInput(const std::string& input) { UpdateValue(input); }
  void UpdateValue(const std::string& newValue);
  void ResetValue() { UpdateValue(defaultValue); }
  DebugLabelData GetDebugLabelData() const { return {currentValue}; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return valueLabel.Get(); }

  std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
  const std::string& ValueDescription() const { return valueDescription; }
  void Awake() override { ConnectControls(); }

  static void Describe(platform::TypeDescription<DebugLabel>& type);

 private:
  void ConnectControls();

  platform::Ref<platform::InputField> debugInputField;  // template references
  platform::Ref<platform::Text> valueLabel;
  bool connected = false;
};
