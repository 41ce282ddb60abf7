/*
 * Turns anchors, pivot, position and size into rectangles. LayoutRect climbs to the canvas or the
 * topmost RectTransform and works back down in canvas units, leaving local scales out. canvasRect,
 * rect and canvasPosition build on it, while screenRect adds the scales and converts to pixels. No
 * result is cached here, so a changed field shows at the next query. ReadRect fills the same
 * fields from a data file's JSON.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/DynamicCast.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/SceneFile.h"
#include "platform/objects/GameObject.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::ReadRect(const nlohmann::json& rect, GameObject& object, LoadContext& context) {
  auto* target = DynamicCast<RectTransform>(object.transform());
  if (!target) target = object.AddComponent<RectTransform>();
  auto read = [&context]<class V>(const nlohmann::json& member, const char* field, V& out) {
    if (auto result = FieldCodec<V>::Read(member, out, context); !result) {
      throw AssetError(context.Where() + field + ": " + result.error());
    }
  };
  for (const auto& [key, member] : rect.items()) {
    if (key == "anchorMin") {
      read(member, "rect.anchorMin", target->anchorMin);
    } else if (key == "anchorMax") {
      read(member, "rect.anchorMax", target->anchorMax);
    } else if (key == "pivot") {
      read(member, "rect.pivot", target->pivot);
    } else if (key == "anchoredPosition") {
      read(member, "rect.anchoredPosition", target->anchoredPosition);
    } else if (key == "sizeDelta") {
      read(member, "rect.sizeDelta", target->sizeDelta);
    } else if (key == "safeArea") {
      read(member, "rect.safeArea", target->safeArea);
    } else if (key == "stretch") {
      bool stretch = false;
      read(member, "rect.stretch", stretch);
      // nlohmann::json iterates an object in key order, so stretch comes after the other members:
      // when true it overrides anchors, anchoredPosition and sizeDelta given beside it, while
      // pivot and safeArea stay.
      if (stretch) target->StretchToParent();
    } else {
      throw AssetError(context.Where() + "rect: unknown member '" + key + "'");
    }
  }
}

void RectTransform::StretchToParent() {
  anchorMin = {0.0f, 0.0f};
  anchorMax = {1.0f, 1.0f};
  anchoredPosition = {0.0f, 0.0f};
  sizeDelta = {0.0f, 0.0f};
}

void RectTransform::SetOffsetMin(Vector2 value) {
  // The opposite corner is read before sizeDelta changes, because it is derived from it, and so
  // stays put. With pivot 0.5, size 100 and position 0, moving the low offset from -50 to -30
  // gives size 80 and position 10; the high offset is still 50.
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

Rect RectTransform::canvasRect() const { return LayoutRect(scaleFactor()); }

Rect RectTransform::LayoutRect(float scale) const {
  Rect parentRect;
  const bool isCanvas = gameObject()->GetComponent<Canvas>() != nullptr;
  const auto* parentTransform = DynamicCast<const RectTransform>(parent());
  // An object with a Canvas takes the screen even when its parent is a RectTransform.
  if (parentTransform && !isCanvas) {
    parentRect = parentTransform->LayoutRect(scale);
  } else {
    parentRect = {0.0f, 0.0f, static_cast<float>(Screen::width()) / scale,
                  static_cast<float>(Screen::height()) / scale};
  }
  if (isCanvas) return parentRect;  // a canvas covers the screen
  if (safeArea) {                   // the parent's rectangle, cut to the screen's safe area
    const SafeAreaInsets insets = Screen::safeArea();
    // Insets are pixels, hence the division: at scale 2 a left inset of 60 lies at 30 canvas
    // units. A parent edge already further in is kept.
    const float x0 = std::max(parentRect.x, static_cast<float>(insets.left) / scale);
    const float y0 = std::max(parentRect.y, static_cast<float>(insets.bottom) / scale);
    const float x1 =
        std::min(parentRect.x + parentRect.width, static_cast<float>(Screen::width() - insets.right) / scale);
    const float y1 =
        std::min(parentRect.y + parentRect.height, static_cast<float>(Screen::height() - insets.top) / scale);
    // A parent lying wholly outside the safe area gives a size of 0, not a negative one.
    parentRect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  const Vector2 parentSize = parentRect.size();
  // Along x, with a parent from 0 to 800, anchors 0.25 and 0.75, sizeDelta -40, pivot 0.5 and
  // anchoredPosition 10: the anchors fall at 200 and 600, the size is 360, the pivot point 410,
  // and the left edge 230.
  const Vector2 anchorLow = parentRect.min() + parentSize * anchorMin;
  const Vector2 anchorHigh = parentRect.min() + parentSize * anchorMax;
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
  const Vector2 reference = anchorLow + (anchorHigh - anchorLow) * pivot;
  const Vector2 pivotPoint = reference + anchoredPosition;
  const Vector2 low = pivotPoint - size * pivot;
  return {low.x, low.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  const Rect r = canvasRect();
  // The pivot is the origin: a width of 200 with pivot 0.25 runs from -50 to 150.
  return {-pivot.x * r.width, -pivot.y * r.height, r.width, r.height};
}

namespace {

// The RectTransforms whose local scale applies to an element: itself and its parents,
// innermost first, up to but not including the canvas.
template <class Fn>
void ForEachScaled(const RectTransform& element, Fn&& fn) {
  for (const RectTransform* t = &element; t && !t->gameObject()->GetComponent<Canvas>();
       t = DynamicCast<const RectTransform>(t->parent())) {
    fn(*t);
  }
}

}  // namespace

Vector2 RectTransform::scaleInCanvas() const {
  Vector2 scale{1.0f, 1.0f};
  ForEachScaled(*this, [&](const RectTransform& t) {
    scale.x *= t.localScale().x;
    scale.y *= t.localScale().y;
  });
  return scale;
}

Rect RectTransform::screenRect() const {
  const float s = scaleFactor();
  Rect r = LayoutRect(s);
  ForEachScaled(*this, [&](const RectTransform& t) {
    const Vector3 scale = t.localScale();
    if (scale.x == 1.0f && scale.y == 1.0f) return;
    // Around t's pivot, as t is laid out.
    const Rect own = &t == this ? r : t.LayoutRect(s);
    // The element is visited first, while r is still its plain layout. Each parent's pivot is also
    // taken as laid out, since scales further out are applied to r afterwards. For a pivot at 300
    // and scale 0.5, a rectangle at 100 with width 100 moves to 200 with width 50.
    const Vector2 pivotPoint = own.min() + own.size() * t.pivot;
    r = {pivotPoint.x + (r.x - pivotPoint.x) * scale.x, pivotPoint.y + (r.y - pivotPoint.y) * scale.y,
         r.width * scale.x, r.height * scale.y};
  });
  // A negative scale mirrors the rectangle; it still covers the same span.
  if (r.width < 0.0f) r = {r.x + r.width, r.y, -r.width, r.height};
  if (r.height < 0.0f) r = {r.x, r.y + r.height, r.width, -r.height};
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

Vector2 RectTransform::canvasPosition() const {
  const Rect r = canvasRect();
  return r.min() + r.size() * pivot;
}

// The laid-out pivot moves one for one with anchoredPosition, so adding the difference is enough:
// from 410 to 500 adds 90. On an object with a Canvas the layout ignores anchoredPosition, so this
// does not move it.
void RectTransform::SetCanvasPosition(Vector2 position) { anchoredPosition += position - canvasPosition(); }

Vector2 RectTransform::screenPosition() const {
  const Rect r = screenRect();
  return r.min() + r.size() * pivot;
}

}  // namespace platform
