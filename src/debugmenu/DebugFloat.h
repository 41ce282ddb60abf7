#pragma once
// DebugFloat: the debug menu's float item (see DebugNumberItem). Stored under "DebugFloat" +
// PrefKey; exported as DebugInputData.

#include "debugmenu/DebugInputData.h"
#include "debugmenu/DebugNumberItem.h"

class DebugFloat : public DebugNumberItem<float, DebugFloat> {
 public:
  static constexpr const char* DEBUG_PREF_KEY = "DebugFloat";

  std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
  // Sets loaded, loads (stored value or default, through UpdateValue), raises OnFinish.
  // Calling it again reloads from the store.
  DebugFloat* Finish() override;
  DebugInputData GetDebugFloatData() const { return {currentValue}; }

  static void Describe(platform::TypeDescription<DebugFloat>& type) { DescribeNumber(type); }
};
