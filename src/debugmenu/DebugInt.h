#pragma once
// DebugInt: the debug menu's integer item (see DebugNumberItem). Typed text must be a whole
// number ("2.5" is ignored); the slider's value is truncated toward zero (7.9 gives 7). Stored
// under "DebugInt" + PrefKey; exported as DebugInputIntData.

#include "debugmenu/DebugInputIntData.h"
#include "debugmenu/DebugNumberItem.h"

class DebugInt : public DebugNumberItem<int, DebugInt> {
 public:
  static constexpr const char* DEBUG_PREF_KEY = "DebugInt";

  std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
  DebugInt* Finish() override;
  DebugInputIntData GetDebugIntData() const { return {currentValue}; }

  static void Describe(platform::TypeDescription<DebugInt>& type) { DescribeNumber(type); }
};
