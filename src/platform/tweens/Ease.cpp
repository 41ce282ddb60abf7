/*
 * Turns linear progress into eased progress with one polynomial per ease, after clamping so that
 * times outside 0 to 1 give exactly 0 or 1.
 */
#include "platform/tweens/Ease.h"

namespace platform {

float EaseValue(Ease ease, float t) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    // The two halves meet at t = 0.5: 2 * 0.25 and -1 + 3 * 0.5 both give 0.5.
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::OutQuart: {
      const float u = 1.0f - t;
      return 1.0f - u * u * u * u;
    }
  }
  return t;
}

}  // namespace platform
