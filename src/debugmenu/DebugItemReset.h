#pragma once
// ResetItemToDefault: one item back to its default, the way the page's Reset does it for every
// item: an option group to its first option, a colour by ResetValue (picker included), numbers
// and labels through UpdateValue(default), a switch to its default without animation, a camera
// item to zero offsets. The long press on an item's label resets that item alone with it.

#include "debugmenu/DebugColor.h"
#include "debugmenu/DebugFloat.h"
#include "debugmenu/DebugInt.h"
#include "debugmenu/DebugLabel.h"
#include "debugmenu/DebugToggle.h"
#include "debugmenu/DebugToggleGroup.h"
#include "debugmenu/ReziDozivCamera.h"

inline void ResetItemToDefault(DebugToggleGroup& item) { item.UpdateValue(0); }
inline void ResetItemToDefault(DebugColor& item) { item.ResetValue(); }
inline void ResetItemToDefault(DebugFloat& item) { item.UpdateValue(item.DefaultValue(), true); }
inline void ResetItemToDefault(DebugInt& item) { item.UpdateValue(item.DefaultValue(), true); }
inline void ResetItemToDefault(DebugLabel& item) { item.UpdateValue(item.DefaultValue()); }
inline void ResetItemToDefault(DebugToggle& item) { item.UpdateValue(item.DefaultValue(), true); }
inline void ResetItemToDefault(ReziDozivCamera& item) { item.ResetData(); }
