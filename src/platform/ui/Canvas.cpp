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
  float scale = std::exp2(blend);
  if (minTouchTarget > 0.0f) scale = std::max(scale, Screen::MillimetresToPixels(MIN_TOUCH_MM) / minTouchTarget);
  // The fit cap, over the safe area (at least a pixel each way, so a degenerate inset set
  // cannot give a zero or negative scale).
  const SafeAreaInsets insets = Screen::safeArea();
  const float safeWidth = std::max(1.0f, static_cast<float>(Screen::width() - insets.left - insets.right));
  const float safeHeight = std::max(1.0f, static_cast<float>(Screen::height() - insets.top - insets.bottom));
  if (fitSize.x > 0.0f) scale = std::min(scale, safeWidth / fitSize.x);
  if (fitSize.y > 0.0f) scale = std::min(scale, safeHeight / fitSize.y);
  return scale;
}

}  // namespace platform
