#pragma once
// RectTransform: the Transform of UI elements, a rectangle placed inside its parent's.
//
// Units are canvas units: screen pixels divided by the canvas's scale factor. The rectangle
// is anchored to the parent's rectangle (anchors as fractions of it), its pivot sits at
// the anchor reference point plus anchoredPosition, and its size is the anchors' span plus
// sizeDelta. A RectTransform whose parent is not one (the canvas root) takes the whole
// screen as its parent rectangle.
//
// rect(): the rectangle in the element's own space, relative to its pivot.
// screenRect(): the rectangle in screen pixels (origin bottom-left, y up), which is what
// drawing and the UI event system use. The local scale (x and y) of the element and of
// each RectTransform parent below the canvas scales it around that object's pivot, so a
// popup animated from 0.6 to 1 grows from its centre, children and all, and is hit where
// it is drawn. Rotation of UI elements is not applied.

#include <nlohmann/json_fwd.hpp>

#include "platform/base/Math.h"
#include "platform/objects/Transform.h"

namespace platform {

struct LoadContext;

struct Rect {
  float x = 0.0f;  // left
  float y = 0.0f;  // bottom
  float width = 0.0f;
  float height = 0.0f;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// final: found by one type comparison in the lookups that run every frame (DynamicCast).
class RectTransform final : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0.0f, 0.0f};
  Vector2 sizeDelta{100.0f, 100.0f};
  // Lays the element out in its parent's rectangle cut to the screen's safe area (the insets
  // of Screen::safeArea, pixels at each edge kept clear of a notch or a system bar): for the
  // parts of the HUD, popups and menu that must stay clear of them. Data: rect "safeArea".
  bool safeArea = false;

  // Stretches over the whole parent rectangle (anchors 0..1, no offsets).
  void StretchToParent();

  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  Rect rect() const;
  // In canvas units, in the canvas's space (lower-left corner of the screen is 0, 0).
  Rect canvasRect() const;
  Rect screenRect() const;
  // The pivot in screen pixels.
  Vector2 screenPosition() const;

  // The pivot in canvas units in the canvas's space (its world position on the canvas), and
  // the move that puts it there by changing anchoredPosition (local scales of the parents
  // are not undone). Tweens of a panel's position use these.
  Vector2 canvasPosition() const;
  void SetCanvasPosition(Vector2 position);
  // The same in screen pixels (the pointer's units).
  void SetScreenPosition(Vector2 pixels) { SetCanvasPosition(pixels / scaleFactor()); }

  // Screen pixels per canvas unit of the canvas this element belongs to (1 without one).
  float scaleFactor() const;
  // The product of the local scales (x, y) of this element and its parents below the
  // canvas: how much larger than laid out it shows (a text's glyphs grow with it).
  Vector2 scaleInCanvas() const;

  // The reader of a data file's "rect" member (SceneFile::SetRectReader): anchorMin,
  // anchorMax, pivot, anchoredPosition, sizeDelta, "safeArea", and "stretch": true for
  // StretchToParent.
  // Throws AssetError naming the member.
  static void ReadRect(const nlohmann::json& rect, GameObject& object, LoadContext& context);

 private:
  // canvasRect() with the canvas's scale factor given: it is the same for every parent the
  // layout climbs through, so one rectangle needs it found once.
  Rect LayoutRect(float scale) const;
};

}  // namespace platform
