#pragma once
// PointerEventData: what the UI event system tells a UI element about one pointer
// notification. Positions and vectors are screen pixels, origin bottom-left, y up.
// Handlers get it for the duration of the call and must not keep it.

#include "platform/base/Math.h"

namespace platform {

struct PointerEventData {
  int pointerId = 0;
  Vector2 position{0.0f};       // where the pointer is now
  Vector2 pressPosition{0.0f};  // where it went down
  Vector2 delta{0.0f};          // movement since this pointer's previous notification
  bool dragging = false;        // a drag has begun (the pointer moved past the threshold)
  // Set in OnBeginDrag by a handler that leaves this drag to the next drag handler above
  // it (a horizontal slider inside a vertical scroll view, moved vertically).
  bool dragRefused = false;
  Vector2 scrollDelta{0.0f};  // OnScroll: wheel notches, y up (away from the user)
};

}  // namespace platform
