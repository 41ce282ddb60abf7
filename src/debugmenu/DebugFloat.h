#pragma once
// DebugFloat: the debug menu's float item, the number item of floats (see DebugNumberItem).
// Stored under "DebugFloat" + PrefKey; exported as DebugInputData.

#include "debugmenu/DebugNumberItem.h"

using DebugFloat = DebugNumberItem<float>;
