/*
 * Turns anchors, pivot, position and size into rectangles. canvasRect climbs the parents
 * recursively in canvas units, and the other queries derive from it without caching.
 */
#include "platform/RectTransform.h"

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

namespace platform {

void RectTransform::StretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // The opposite edge is read before sizeDelta changes, since it must stay put. With pivot 0.5,
  // max 10 and value 4, the size becomes 6 and the position 7.
  const Vector2 max = offsetMax();
  sizeDelta = max - value;
  anchoredPosition = value + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(Vector2 value) {
  const Vector2 min = offsetMin();
  sizeDelta = value - min;
  anchoredPosition = min + sizeDelta * pivot;
}

float RectTransform::scaleFactor() const {
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1.0f;
}

Rect RectTransform::canvasRect() const {
  Rect parentRect;
  const auto* parentTransform = dynamic_cast<const RectTransform*>(parent());
  if (parentTransform && !gameObject()->GetComponent<Canvas>()) {
    parentRect = parentTransform->canvasRect();
  } else {
    // Dividing by the scale gives canvas units; screenRect multiplies it back.
    const float scale = scaleFactor();
    parentRect = {0.0f, 0.0f, static_cast<float>(Screen::width()) / scale, static_cast<float>(Screen::height()) / scale};
  }
  if (gameObject()->GetComponent<Canvas>()) return parentRect;  // a canvas covers the screen
  const Vector2 parentSize = parentRect.size();
  const Vector2 anchorLow = parentRect.min() + parentSize * anchorMin;
  const Vector2 anchorHigh = parentRect.min() + parentSize * anchorMax;
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
  // For a parent 800 wide from 0, anchors 0.25 and 0.75, sizeDelta 20, pivot 0.5 and position 10:
  // the size is 420, the reference 400, the pivot point 410 and the left edge 200.
  const Vector2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
  const Vector2 pivotPoint = reference + anchoredPosition;
  const Vector2 low = pivotPoint - size * pivot;
  return {low.x, low.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  const Rect r = canvasRect();
  // Relative to the pivot, so the pivot itself is at (0, 0).
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

Rect RectTransform::screenRect() const {
  const Rect r = canvasRect();
  const float s = scaleFactor();
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vector2 RectTransform::screenPosition() const {
  const Rect r = screenRect();
  return r.min() + r.size() * pivot;
}

}  // namespace platform
