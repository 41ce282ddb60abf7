/*
 * Brings a grading value into the allowed range before a setter stores it.
 */
#include "platform/graphics/ColorAdjustments.h"

#include <cmath>

#include "platform/base/Math.h"

namespace platform {

float ColorAdjustments::Sanitize(float value) {
  // NaN compares false with both bounds, so comparisons alone cannot limit it.
  if (std::isnan(value)) return 0.0f;
  return Mathf::Clamp(value, MIN_VALUE, MAX_VALUE);
}

}  // namespace platform
