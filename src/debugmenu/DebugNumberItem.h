#pragma once
// DebugNumberItem<T>: the debug menu's number item, one class for both kinds it comes in:
// DebugFloat (T = float) and DebugInt (T = int), the names the game's code uses. Each has a
// description label, an input field that shows the value and takes typed values, a slider
// between the clamps and two step controls. DebugInt takes only whole numbers as typed text
// ("2.5" is ignored), truncates the slider's value toward zero (7.9 gives 7) and steps in
// 32-bit arithmetic that wraps around. Stored under DEBUG_PREF_KEY ("DebugFloat", "DebugInt")
// followed by PrefKey; exported as DebugInputData, respectively DebugInputIntData.
//
// Every change goes through UpdateValue: clamp (the lower bound tested first), store in
// currentValue, tell the listeners (on every call, also when nothing changed), move the slider
// if asked, show the value in the field, save. The slider reports every change of its value,
// also those the item makes itself; before Finish those reports are ignored (loaded is false).
// After it, the report of the item's own move of the slider, inside UpdateValue, is ignored
// when it brings back the value just set: each change is told and saved once (a different
// value, the slider's own rounding, still goes through).
//
// The template names its controls (debugInputField, valueLabel, debugSlider and the two step
// buttons); the item connects to their events itself, once, when it wakes or finishes,
// whichever comes first (items are often created inside hidden pages, which wake later). The
// input field's end-of-edit event is the one that brings typed text back, so a typed value
// keeps its full precision.

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

#include "debugmenu/DebugInputData.h"
#include "debugmenu/DebugInputIntData.h"
#include "debugmenu/DebugItemSetters.h"
#include "debugmenu/DebugNumberFormat.h"
#include "platform/base/Callback.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

template <class T>
class DebugNumberItem : public DebugItemSetters<DebugNumberItem<T>, T> {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, int>);
  using Base = DebugItemSetters<DebugNumberItem<T>, T>;
  static constexpr bool IS_FLOAT = std::is_same_v<T, float>;

 public:
  using typename Base::Store;

  static constexpr const char* DEBUG_PREF_KEY = IS_FLOAT ? "DebugFloat" : "DebugInt";

  platform::Event<T> OnValueUpdated;  // every UpdateValue, with the clamped value

  // The one-call configuration: store, description and key part; shows the description;
  // default; listener; step; background; the clamps (maximum first); Finish.
  DebugNumberItem* Init(std::string description, std::string customPrefKey, Store store,
                        platform::Callback<void(T)> onValueUpdated, platform::Color newBackgroundColor, T step, T min,
                        T max, T initialValue) {
    this->saveStrategy = std::move(store);
    this->SetItemDescription(std::move(description));
    this->SetCustomItemPref(std::move(customPrefKey));
    this->SetDefaultValue(initialValue);
    OnValueUpdated.Subscribe(std::move(onValueUpdated));
    incrementalValue = step;
    this->SetBackgroundColor(newBackgroundColor);
    SetMaxClamp(max);
    SetMinClamp(min);
    return Finish();
  }

  DebugNumberItem* OnValueChanged(platform::Callback<void(T)> callback) {
    OnValueUpdated.Subscribe(std::move(callback));
    return this;
  }
  DebugNumberItem* SetIncrementalValue(T step) {
    incrementalValue = step;
    return this;
  }
  // Stores the bound and gives it to the slider as its maximum (minimum).
  DebugNumberItem* SetMaxClamp(T max) {
    maxClamp = max;
    if (platform::Slider* slider = debugSlider.Get()) slider->SetMaxValue(static_cast<float>(max));
    return this;
  }
  DebugNumberItem* SetMinClamp(T min) {
    minClamp = min;
    if (platform::Slider* slider = debugSlider.Get()) slider->SetMinValue(static_cast<float>(min));
    return this;
  }

  std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
  // Sets loaded, loads (stored value or default, through UpdateValue, so clamped, reported and
  // saved back), raises OnFinish. Calling it again reloads from the store.
  DebugNumberItem* Finish() override {
    ConnectControls();
    this->loaded = true;
    UpdateValue(this->StoredOrDefault(), true);
    ReziDozivBase::Finish();
    return this;
  }

  // The snapshot, under the name of its kind.
  DebugInputData GetDebugFloatData() const requires IS_FLOAT { return {this->currentValue}; }
  DebugInputIntData GetDebugIntData() const requires(!IS_FLOAT) { return {this->currentValue}; }

  void IncreaseValue() { UpdateValue(Add(this->currentValue, incrementalValue), true); }
  void DecreaseValue() { UpdateValue(Subtract(this->currentValue, incrementalValue), true); }

  // Typed text, once loaded: a number of the item's kind sets the value; anything else is
  // ignored (the field keeps what was typed until the next update rewrites it).
  void UpdateValueFromInput(const std::string& input) {
    if (!this->loaded) return;
    if (auto parsed = Parse(input)) UpdateValue(*parsed, true);
  }
  // The slider's value, once loaded (DebugInt truncates it toward zero).
  void UpdateValueFromSlider(float newValue) {
    if (!this->loaded) return;
    const T value = FromSlider(newValue);
    if (movingSlider && value == this->currentValue) return;  // the echo of the move below
    UpdateValue(value, true);
  }

  void UpdateValue(T newValue, bool updateSlider) {
    T value = newValue;
    if (value < minClamp) {
      value = minClamp;
    } else if (value > maxClamp) {
      value = maxClamp;
    }
    this->currentValue = value;
    OnValueUpdated.Raise(value);
    if (updateSlider) {
      if (platform::Slider* slider = debugSlider.Get()) {
        const bool outer = movingSlider;
        movingSlider = true;
        slider->SetValue(static_cast<float>(this->currentValue));
        movingSlider = outer;
      }
    }
    if (platform::InputField* field = debugInputField.Get()) field->SetText(Format(this->currentValue));
    this->Save();
  }

  void ResetValue() { UpdateValue(this->defaultValue, true); }

  T IncrementalValue() const { return incrementalValue; }
  T MinClamp() const { return minClamp; }
  T MaxClamp() const { return maxClamp; }
  const std::string& ValueDescription() const { return this->valueDescription; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return valueLabel.Get(); }

  void Awake() override { ConnectControls(); }

  static void Describe(platform::TypeDescription<DebugNumberItem>& type) {
    ReziDozivBase::DescribeBase(type);
    type.Required("debugInputField", &DebugNumberItem::debugInputField)
        .Required("valueLabel", &DebugNumberItem::valueLabel)
        .Required("debugSlider", &DebugNumberItem::debugSlider)
        .Required("increaseButton", &DebugNumberItem::increaseButton)
        .Required("decreaseButton", &DebugNumberItem::decreaseButton);
  }

 protected:
  platform::Ref<platform::InputField> debugInputField;  // template references
  platform::Ref<platform::Text> valueLabel;
  platform::Ref<platform::Slider> debugSlider;
  platform::Ref<platform::Button> increaseButton;  // step controls (plain or held buttons)
  platform::Ref<platform::Button> decreaseButton;
  T incrementalValue{};
  T minClamp{};
  T maxClamp{};
  bool movingSlider = false;  // while UpdateValue moves the slider

 private:
  void ConnectControls() {
    if (connected) return;
    connected = true;
    if (platform::InputField* field = debugInputField.Get()) {
      field->onEndEdit.Subscribe(platform::Bind<&DebugNumberItem::UpdateValueFromInput>(this));
    }
    if (platform::Slider* slider = debugSlider.Get()) {
      slider->onValueChanged.Subscribe(platform::Bind<&DebugNumberItem::UpdateValueFromSlider>(this));
    }
    if (platform::Button* button = increaseButton.Get()) {
      button->onClick.Subscribe(platform::Bind<&DebugNumberItem::IncreaseValue>(this));
    }
    if (platform::Button* button = decreaseButton.Get()) {
      button->onClick.Subscribe(platform::Bind<&DebugNumberItem::DecreaseValue>(this));
    }
  }

  static std::string Format(T value) {
    if constexpr (IS_FLOAT) {
      return DebugNumberFormat::UpToTwoDecimals(value);
    } else {
      return std::to_string(value);
    }
  }
  static std::optional<T> Parse(const std::string& text) {
    if constexpr (IS_FLOAT) {
      return DebugNumberFormat::ParseFloat(text);
    } else {
      return DebugNumberFormat::ParseInt(text);
    }
  }
  // Integers step in 32-bit arithmetic that wraps around, as the item's value type does.
  static T Add(T a, T b) {
    if constexpr (IS_FLOAT) {
      return a + b;
    } else {
      return static_cast<T>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
  }
  static T Subtract(T a, T b) {
    if constexpr (IS_FLOAT) {
      return a - b;
    } else {
      return static_cast<T>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
    }
  }
  static T FromSlider(float value) {
    if constexpr (IS_FLOAT) {
      return value;
    } else {
      // Toward zero; outside the integer range (or NaN) the nearest bound, never undefined.
      if (!(value > static_cast<float>(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
      if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
      return static_cast<int>(value);
    }
  }

  bool connected = false;
};
