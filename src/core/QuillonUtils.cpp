/*
 * Implements the numeric and transform helpers that need no template.
 */
#include "core/QuillonUtils.h"

#include "platform/objects/Transform.h"

using platform::Vector3;

// fromMin and fromMax must differ. Remapping 5 from 0..10 to 100..200 gives 0.5 * 100 + 100 = 150.
float QuillonUtils::Remap(float from, float fromMin, float fromMax, float toMin, float toMax) {
  return (from - fromMin) / (fromMax - fromMin) * (toMax - toMin) + toMin;
}

Vector3 QuillonUtils::Parabola(Vector3 start, Vector3 end, float height, float t) {
  // With height 2 and t = 0.25 this is 2 - 0.5 = 1.5.
  const float lift = 4.0f * height * t + (-4.0f * height) * t * t;
  const float c = platform::Mathf::Clamp01(t);
  return {start.x + (end.x - start.x) * c, start.y + (end.y - start.y) * c + lift, start.z + (end.z - start.z) * c};
}

void QuillonUtils::ClearTransform(platform::Transform* transformToClean) {
  TK_ASSERT(transformToClean != nullptr, "ClearTransform was given a null transform");
  for (int i = 0; i < transformToClean->childCount(); ++i) {
    platform::Destroy(transformToClean->GetChild(i)->gameObject());
  }
}
