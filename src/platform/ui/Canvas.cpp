#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Screen.h"

namespace platform {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  const float blend = w + (h - w) * Mathf::Clamp01(matchWidthOrHeight);
  const float scale = std::exp2(blend);
  if (!(minTouchTarget > 0.0f)) return scale;
  return std::max(scale, Screen::MillimetresToPixels(MIN_TOUCH_MM) / minTouchTarget);
}

}  // namespace platform
