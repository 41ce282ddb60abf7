/*
 * Maps each swipe direction to its trace name; a value outside the enumerators also gives "None".
 */
#include "core/SwipeType.h"

const char* SwipeTypeName(SwipeType type) {
  switch (type) {
    case SwipeType::Right: return "Right";
    case SwipeType::Left: return "Left";
    case SwipeType::Up: return "Up";
    case SwipeType::Down: return "Down";
    case SwipeType::None: break;
  }
  return "None";
}
