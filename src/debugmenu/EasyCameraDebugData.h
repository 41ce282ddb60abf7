#pragma once
// EasyCameraDebugData: the exported offsets of a camera offset item (ReziDozivCamera): position
// and rotation (Euler degrees) offsets, then the field-of-view offset. Offsets, not absolute
// camera values.

#include "platform/base/Math.h"

struct EasyCameraDebugData {
  platform::Vector3 position{0.0f, 0.0f, 0.0f};
  platform::Vector3 rotation{0.0f, 0.0f, 0.0f};
  float fov = 0.0f;

  template <class Fields>
  static void JsonFields(Fields& f) {
    f("position", &EasyCameraDebugData::position);
    f("rotation", &EasyCameraDebugData::rotation);
    f("fov", &EasyCameraDebugData::fov);
  }
};
