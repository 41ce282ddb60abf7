#pragma once
// DebugInt: the debug menu's integer item, the number item of integers (see DebugNumberItem).
// Typed text must be a whole number ("2.5" is ignored); the slider's value is truncated toward
// zero (7.9 gives 7). Stored under "DebugInt" + PrefKey; exported as DebugInputIntData.

#include "debugmenu/DebugNumberItem.h"

using DebugInt = DebugNumberItem<int>;
