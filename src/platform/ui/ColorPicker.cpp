/*
 * Keeps a colour both as RGBA and as hue, saturation and value, and edits it by pointer. A click
 * or drag is mapped to one of three areas, PickAt turns the point into a 0 to 1 position there,
 * and the result is converted back to RGBA and raised if it changed. Colours set from code go the
 * other way, through Apply. The separate HSV state matters because grey and black cannot carry a
 * hue through RGBA.
 */
#include "platform/ui/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/ui/ScrollRect.h"

namespace platform {

Color ColorPicker::FromHsv(float h, float s, float v, float a) {
  // Hue wraps: 1.25 and -0.75 both become 0.25.
  h = h - std::floor(h);
  s = Mathf::Clamp01(s);
  v = Mathf::Clamp01(v);
  const float scaled = h * 6.0f;
  // A tiny negative hue can round to exactly 1 after wrapping; the cap then keeps it in the last
  // sector with f = 1, which is red again.
  const int sector = std::min(5, static_cast<int>(scaled));
  const float f = scaled - static_cast<float>(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  // Hue 0.5 with full saturation and value gives sector 3 and f = 0, so p = 0 and q = 1: the
  // colour (0, 1, 1).
  switch (sector) {
    case 0: return {v, t, p, a};
    case 1: return {q, v, p, a};
    case 2: return {p, v, t, a};
    case 3: return {p, q, v, a};
    case 4: return {t, p, v, a};
    default: return {v, p, q, a};
  }
}

void ColorPicker::ToHsv(Color c, float& h, float& s, float& v) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float d = max - min;
  v = max;
  s = max > 0.0f ? d / max : 0.0f;
  if (d <= 0.0f) {
    h = 0.0f;
    return;
  }
  float sixths;
  if (max == c.r) {
    sixths = (c.g - c.b) / d;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, moved to 5.5 so that the hue
    // stays within 0 to 1.
    if (sixths < 0.0f) sixths += 6.0f;
  } else if (max == c.g) {
    sixths = (c.b - c.r) / d + 2.0f;
  } else {
    sixths = (c.r - c.g) / d + 4.0f;
  }
  h = sixths / 6.0f;
}

void ColorPicker::Apply(Color color, bool notify) {
  float h = 0.0f;
  float s = 0.0f;
  float v = 0.0f;
  ToHsv(color, h, s, v);
  // Grey has no hue, black no saturation either: keep the ones the picker shows.
  if (s > 0.0f && v > 0.0f) hue_ = h;
  if (v > 0.0f) saturation_ = s;
  value_ = v;
  // Compared after the HSV update, so setting the same colour still realigns the shown hue,
  // saturation and value, without an event.
  if (color == color_) return;
  color_ = color;
  if (notify) onColorChanged.Raise(color);
}

void ColorPicker::SetColor(Color color) { Apply(color, true); }
void ColorPicker::SetColorWithoutNotify(Color color) { Apply(color, false); }

Rect ColorPicker::AreaRect(Area area) const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!rt) return {};
  const Rect r = rt->screenRect();
  const float scale = rt->scaleFactor() * std::abs(rt->scaleInCanvas().y);
  // The caps keep room for the main area: two strips of 1/4 and two gaps of 1/16 leave at least
  // 3/8 of the height. From r.y upwards in y come alpha, gap, hue, gap and the main area.
  const float strip = std::min(stripHeight * scale, r.height / 4.0f);
  const float space = std::min(gap * scale, r.height / 16.0f);
  switch (area) {
    case Area::SaturationValue: {
      const float h = std::max(0.0f, r.height - 2.0f * (strip + space));
      return {r.x, r.y + r.height - h, r.width, h};
    }
    case Area::Hue: return {r.x, r.y + strip + space, r.width, strip};
    case Area::Alpha: return {r.x, r.y, r.width, strip};
    case Area::None: break;
  }
  return {};
}

ColorPicker::Area ColorPicker::AreaAt(Vector2 point) const {
  for (Area a : {Area::SaturationValue, Area::Hue, Area::Alpha}) {
    if (AreaRect(a).Contains(point)) return a;
  }
  return Area::None;
}

void ColorPicker::PickAt(Area area, Vector2 point) {
  const Rect r = AreaRect(area);
  if (r.width <= 0.0f || r.height <= 0.0f) return;
  const float x = Mathf::Clamp01((point.x - r.x) / r.width);
  const float y = Mathf::Clamp01((point.y - r.y) / r.height);
  switch (area) {
    case Area::SaturationValue: {
      saturation_ = x;
      value_ = y;
      break;
    }
    case Area::Hue: hue_ = x; break;
    case Area::Alpha: {
      // Alpha changes color_ directly, so red, green and blue do not pick up rounding from a trip
      // through HSV.
      Color c = color_;
      c.a = x;
      if (!(c == color_)) {
        color_ = c;
        onColorChanged.Raise(c);
      }
      return;
    }
    case Area::None: return;
  }
  const Color c = FromHsv(hue_, saturation_, value_, color_.a);
  // The HSV fields keep the pick even when the colour is the same, as when the hue is moved on a
  // grey, and it shows once saturation is raised.
  if (c == color_) return;
  color_ = c;
  onColorChanged.Raise(c);
}

void ColorPicker::OnPointerClick(PointerEventData& eventData) {
  if (IsInteractable()) PickAt(AreaAt(eventData.position), eventData.position);
}

void ColorPicker::OnBeginDrag(PointerEventData& eventData) {
  // The area comes from where the press began, as the pointer may have left a thin strip before
  // the drag was recognised.
  const Area area = AreaAt(eventData.pressPosition);
  const Vector2 moved = eventData.position - eventData.pressPosition;
  // The strips read only x, so a mostly vertical drag can be given up there; the main area needs
  // both axes and keeps it.
  if (area != Area::SaturationValue && std::abs(moved.y) > std::abs(moved.x) &&
      ScrollRect::ScrollsAround(*gameObject())) {
    eventData.dragRefused = true;
    return;
  }
  dragArea_ = IsInteractable() ? area : Area::None;
  PickAt(dragArea_, eventData.position);
}

void ColorPicker::OnDrag(PointerEventData& eventData) {
  // The area stays fixed for the whole drag, and PickAt clamps, so a pointer that strays outside
  // holds the nearest edge value.
  if (dragArea_ != Area::None && IsInteractable()) PickAt(dragArea_, eventData.position);
}

void ColorPicker::OnEndDrag(PointerEventData& /*eventData*/) { dragArea_ = Area::None; }

}  // namespace platform
