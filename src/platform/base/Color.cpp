/*
 * Blends two colours linearly per channel, alpha included: 0.2 to 0.6 at t = 0.5 gives 0.4.
 */
#include "platform/base/Color.h"

#include "platform/base/Math.h"

namespace platform {

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace platform
