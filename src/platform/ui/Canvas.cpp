#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/runtime/Screen.h"

namespace platform {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float w = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
  const float h = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
  const float blend = w + (h - w) * Mathf::Clamp01(matchWidthOrHeight);
  return std::exp2(blend);
}

}  // namespace platform
