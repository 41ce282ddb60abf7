#pragma once
// Canvas: the root of a screen-space overlay UI, scaled from a reference resolution.
//
// The canvas covers the whole screen. Its scale factor (screen pixels per canvas unit)
// blends the width and height ratios of the screen to the reference resolution:
// matchWidthOrHeight 0 follows the width, 1 the height (logarithmic blend, so that
// layouts keep their proportions between portrait screens of different shapes).
// Canvases draw in sortingOrder (higher on top), then in hierarchy order.

#include "platform/objects/Component.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"

namespace platform {

class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  float scaleFactor() const;

  static void Describe(TypeDescription<Canvas>& type) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
  }
};

}  // namespace platform
