#pragma once
// Canvas: the root of a screen-space overlay UI, scaled from a reference resolution.
//
// The canvas covers the whole screen. Its scale factor (screen pixels per canvas unit)
// blends the width and height ratios of the screen to the reference resolution:
// matchWidthOrHeight 0 follows the width, 1 the height (logarithmic blend, so that
// layouts keep their proportions between portrait screens of different shapes).
// Canvases draw in sortingOrder (higher on top), then in hierarchy order.
//
// Physical size: a canvas whose smallest touch target is minTouchTarget canvas units high
// (0: no floor) never scales below what keeps that target MIN_TOUCH_MM on the screen
// (Screen::dpi), so that a finger can hit every control on a dense phone screen; the layout
// then has fewer canvas units to fill and must fit them.
//
// Fit: a canvas with a fitSize (canvas units its layout needs; 0: none) never scales above
// what shows that many units inside the screen's safe area. This cap wins over the 7 mm floor:
// where a screen is too small, or too dense, for both, the layout stays on screen and its
// targets are as large as the screen allows.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

// final: found by one type comparison in the lookups that run every frame (DynamicCast).
class Canvas final : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  float minTouchTarget = 0.0f;  // canvas units; 0: no physical floor
  Vector2 fitSize{0.0f, 0.0f};  // canvas units the layout needs on screen; 0: no cap

  static constexpr float MIN_TOUCH_MM = 7.0f;

  float scaleFactor() const;

  static void Describe(TypeDescription<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("minTouchTarget", &Canvas::minTouchTarget)
        .Field("fitSize", &Canvas::fitSize);
  }
};

}  // namespace platform
