#pragma once
// DebugToggle: an on/off switch item, drawn by a SwitchToken.
//
// Switch flow: a tap flips the toggle control, which reports to OnSwitchClickedHandler: the
// state is read into currentValue, the listeners are told and the value saved under
// "DebugToggle" + PrefKey; the switch then animates. A value applied by code goes through
// UpdateValue(value, true): when it differs from the control's state the control reports it,
// so the handler runs nested (listeners told, value saved); when it equals it nothing is told
// or saved. Either way the switch jumps to its end state without animation.

#include "debugmenu/DebugBoolData.h"
#include "debugmenu/DebugItemSetters.h"
#include "debugmenu/SwitchToken.h"
#include "platform/base/Callback.h"
#include "platform/ui/Text.h"

class DebugToggle : public DebugItemSetters<DebugToggle, bool> {
 public:
  static constexpr const char* DEBUG_PREF_KEY = "DebugToggle";

  platform::Event<bool> OnToggleChanged;  // raised by OnSwitchClickedHandler

  // Store, description and key part; shows the description; default; listener; Finish.
  DebugToggle* Init(std::string description, std::string customPrefKey, Store store,
                    platform::Callback<void(bool)> onToggleChanged, bool defaultState);
  DebugToggle* OnValueChanged(platform::Callback<void(bool)> callback);
  // Loads (stored state or the default, through UpdateValue(value, true)), raises OnFinish.
  DebugToggle* Finish() override;

  // The toggle control's report of a new state.
  void OnSwitchClickedHandler(bool enabled);
  // Sets the control's state and reads it back into currentValue; instantUpdate puts the
  // drawn switch at its end state at once. Neither tells nor saves by itself.
  void UpdateValue(bool newValue, bool instantUpdate);
  void ResetValue() { UpdateValue(defaultValue, true); }
  // The toggle control's state.
  DebugBoolData GetDebugBoolData() const;

  platform::Toggle* CurrentToggle() const;
  std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
  const std::string& ValueDescription() const { return valueDescription; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return valueLabel.Get(); }

  void Awake() override { ConnectControls(); }
  void OnDestroy() override { OnToggleChanged.Clear(); }

  static void Describe(platform::TypeDescription<DebugToggle>& type);

 private:
  void ConnectControls();

  platform::Ref<SwitchToken> switchToggle;  // template references
  platform::Ref<platform::Text> valueLabel;
  bool connected = false;
};
