/*
 * Walks the scene each frame and appends rectangles, texts and lines to an ImGui draw list, where
 * what is added later covers what came before. Canvases are gathered, sorted and drawn by a
 * recursive walk that carries the current scroll clip in clip_ and clipping_; world texts are
 * gathered, sorted by depth and sent through the same text layout as UI texts. Collider outlines
 * are clipped and projected here too. BeginFrame must have set the frame's size first, since the
 * conversions from pixels to points depend on it.
 */
#include "render/UiDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include <imgui.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/TextMesh.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScrollRect.h"

namespace render {

namespace {

ImU32 ToImGui(platform::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// The part of an image's rectangle that its fill amount covers.
platform::Rect FilledPart(const platform::Image& image, platform::Rect r) {
  if (image.type != platform::Image::Type::Filled) return r;
  const float amount = platform::Mathf::Clamp01(image.fillAmount());
  if (image.fillMethod == platform::Image::FillMethod::Horizontal) {
    const float w = r.width * amount;
    return {image.fillOrigin == 1 ? r.x + r.width - w : r.x, r.y, w, r.height};
  }
  const float h = r.height * amount;
  return {r.x, image.fillOrigin == 1 ? r.y + r.height - h : r.y, r.width, h};
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x 20, width 0.
platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
  const float x0 = std::max(a.x, b.x);
  const float y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width);
  const float y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Strict comparisons: rectangles that only touch along an edge do not overlap.
bool Overlaps(const platform::Rect& a, const platform::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// With a height of 1000 pixels and 2 pixels per point, pixel (100, 900) becomes point (50, 50).
ImVec2 UiDrawer::ToPoint(platform::Vector2 pixel) const {
  return {pixel.x / pixelsPerPoint_, (pixelHeight_ - pixel.y) / pixelsPerPoint_};
}

void UiDrawer::ToPoints(const platform::Rect& r, ImVec2& topLeft, ImVec2& bottomRight) const {
  topLeft = ToPoint({r.x, r.y + r.height});
  bottomRight = ToPoint({r.x + r.width, r.y});
}

// Works in two passes: the text is first cut into lines_, then each line is measured and placed.
// The lines are pointers into text, not copies, so they hold only during this call.
void UiDrawer::DrawTextBlock(ImDrawList& list, const std::string& text, float sizePixels, float x, float y, float width,
                             float height, platform::Text::Alignment alignment, unsigned color) {
  if (text.empty() || sizePixels <= 0.5f || !font_) return;
  // All layout in ImGui points.
  const float size = sizePixels / pixelsPerPoint_;
  const float left = x / pixelsPerPoint_;
  const float right = (x + width) / pixelsPerPoint_;
  const float top = (pixelHeight_ - (y + height)) / pixelsPerPoint_;
  const float bottom = (pixelHeight_ - y) / pixelsPerPoint_;
  // A rectangle without width means no wrapping; left and right are then equal, so centred text is
  // centred on x itself.
  const float wrap = right - left > 0.0f ? right - left : FLT_MAX;
  const float scale = size / font_->FontSize;

  lines_.clear();
  const char* s = text.data();
  const char* const end = s + text.size();
  while (s < end) {
    const char* lineEnd = std::find(s, end, '\n');
    const char* cut = font_->CalcWordWrapPositionA(scale, s, lineEnd, wrap);
    // Without this step s would stay where it is and the loop would never end. The mask finds
    // UTF-8 continuation bytes: é is C3 A9, and A9 & C0 is 80, so both bytes go together.
    if (cut <= s) {  // not even one character fits: take one anyway
      cut = s + 1;
      while (cut < lineEnd && (static_cast<unsigned char>(*cut) & 0xC0) == 0x80)
        ++cut;  // the rest of a UTF-8 character
    }
    // Trailing spaces and the carriage return of a CRLF are left out of the measured width, or
    // they would push centred and right-aligned lines to the left. Scanning goes on from cut, not
    // from here.
    const char* shown = cut;
    while (shown > s && (shown[-1] == ' ' || shown[-1] == '\r')) --shown;
    lines_.push_back({s, shown});
    s = cut;
    if (s < end && *s == '\n') {
      ++s;
    } else {
      while (s < lineEnd && *s == ' ') ++s;  // a wrapped line starts at its next word
    }
  }
  // The loop has consumed a final newline by now, so the empty line after it is added here: "a\n"
  // counts as two lines and is centred as such.
  if (!text.empty() && text.back() == '\n') lines_.push_back({end, end});

  // Lines are size points apart: three lines of 20 in a box from 100 to 200 start at 150 - 30 =
  // 120. A block taller than its box sticks out equally above and below.
  float lineY = (top + bottom) * 0.5f - static_cast<float>(lines_.size()) * size * 0.5f;
  for (const Line& line : lines_) {
    const float w = font_->CalcTextSizeA(size, FLT_MAX, 0.0f, line.begin, line.end).x;
    float lineX = left;
    if (alignment == platform::Text::Alignment::Center) lineX = (left + right - w) * 0.5f;
    if (alignment == platform::Text::Alignment::Right) lineX = right - w;
    // Only the drawn position is rounded to whole points; lineY keeps its fraction, so rounding
    // errors do not add up from line to line.
    list.AddText(font_, size, ImVec2(std::round(lineX), std::round(lineY)), color, line.begin, line.end);
    lineY += size;
  }
}

int UiDrawer::DrawCanvases(ImDrawList& list) {
  roots_.clear();
  clipping_ = false;
  platform::ForEachGameObject([&](platform::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    const auto* canvas = o.GetComponent<platform::Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    if (o.parent() && o.parent()->GetComponentInParent<platform::Canvas>()) return;  // nested: drawn with its root
    // The list's size before the push serves as the canvas's place in the walk, which the sort
    // uses to settle ties.
    roots_.push_back({canvas, roots_.size()});
  });
  // Ties keep hierarchy order. (std::sort with the order as a key: std::stable_sort would
  // allocate a buffer every frame.)
  std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
    if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
    return a.order < b.order;
  });
  int drawn = 0;
  for (const Root& root : roots_) DrawElements(*root.canvas->gameObject(), list, drawn);
  return drawn;
}

// The order of steps is the stacking order: the object's own graphics, its controls, its children,
// the scroll indicator, then the shade over them all. An inactive object ends the walk for its
// whole subtree.
void UiDrawer::DrawElements(const platform::GameObject& o, ImDrawList& list, int& drawn) {
  if (!o.activeInHierarchy()) return;
  const auto toPoints = [&](const platform::Rect& r) {
    return std::pair(ImVec2(r.x / pixelsPerPoint_, (pixelHeight_ - (r.y + r.height)) / pixelsPerPoint_),
                     ImVec2((r.x + r.width) / pixelsPerPoint_, (pixelHeight_ - r.y) / pixelsPerPoint_));
  };
  for (const auto& component : o.components()) {
    const auto* graphic = dynamic_cast<const platform::Graphic*>(component.get());
    if (!graphic || !graphic->isActiveAndEnabled()) continue;
    if (!(graphic->color.a > 0.0f)) continue;  // nothing would show (an input surface, a faded-out mask)
    const platform::RectTransform* rt = graphic->rectTransform();
    if (!rt) continue;
    const platform::Rect rect = rt->screenRect();
    if (const auto* text = dynamic_cast<const platform::Text*>(graphic)) {
      // The absolute value keeps the size positive for an element mirrored by a negative scale.
      const float size = text->fontSize * rt->scaleFactor() * std::abs(rt->scaleInCanvas().y);
      DrawTextBlock(list, text->text(), size, rect.x, rect.y, rect.width, rect.height, text->alignment,
                    ToImGui(text->color));
    } else if (const auto* image = dynamic_cast<const platform::Image*>(graphic)) {
      const platform::Rect part = FilledPart(*image, rect);
      // An image filled to nothing is neither drawn nor counted.
      if (part.width <= 0.0f || part.height <= 0.0f) continue;
      const auto [a, b] = toPoints(part);
      list.AddRectFilled(a, b, ToImGui(image->color));
    } else {
      const auto [a, b] = toPoints(rect);
      list.AddRectFilled(a, b, ToImGui(graphic->color));
    }
    ++drawn;
  }
  drawn += controls_.DrawControls(o, list);

  // A scroll view shows its content only inside itself.
  const auto* scroll = o.GetComponent<platform::ScrollRect>();
  const bool clips = scroll && scroll->isActiveAndEnabled();
  // Each level of the recursion keeps the outer clip in locals and puts it back after its
  // children, so siblings of a scroll view are not cut by it.
  const platform::Rect outerClip = clip_;
  const bool outerClipping = clipping_;
  if (clips) {
    platform::Rect view = scroll->viewportRect();
    // A nested scroll view shows only what its outer one shows too. ImGui cuts the pixels by its
    // own clip stack; clip_ is kept beside it to skip children before they are drawn.
    if (clipping_) view = Intersect(view, clip_);
    ImVec2 a, b;
    ToPoints(view, a, b);
    list.PushClipRect(a, b, true);
    clip_ = view;
    clipping_ = true;
  }
  for (const auto& child : o.children()) {
    if (clipping_) {
      const auto* rt = dynamic_cast<const platform::RectTransform*>(child->transform());
      // The child's own rectangle decides for its whole subtree. A child without a RectTransform
      // has no rectangle to test and is always walked.
      if (rt && !Overlaps(rt->screenRect(), clip_)) continue;
    }
    DrawElements(*child, list, drawn);
  }
  if (clips) {
    // Popped before the indicator is drawn, so the indicator is cut only by the outer clips. Every
    // push needs this pop, so the loop above must not return early.
    list.PopClipRect();
    clip_ = outerClip;
    clipping_ = outerClipping;
    controls_.DrawScrollIndicator(*scroll, list);
  }
  controls_.DrawShade(o, list);
}

int UiDrawer::DrawWorldTexts(ImDrawList& list, const platform::Camera& camera) {
  worldTexts_.clear();
  // The clamp keeps the angle above 0 and below 180 degrees, so the tangent stays positive and
  // finite for the division below.
  const float tanHalfFov =
      std::tan(platform::Mathf::Clamp(camera.fieldOfView, 0.01f, 179.0f) * 0.5f * platform::Mathf::Deg2Rad);
  platform::ForEachGameObject([&](platform::GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {
      const auto* t = dynamic_cast<const platform::TextMesh*>(component.get());
      if (!t || !t->isActiveAndEnabled() || t->text().empty() || !(t->color.a > 0.0f)) continue;
      const platform::Vector3 p = camera.WorldToScreenPoint(o.transform()->position());
      if (p.z <= camera.nearClipPlane || p.z >= camera.farClipPlane) continue;
      const float worldHeight = t->fontSize * std::abs(o.transform()->lossyScale().y);
      // The view is 2 * depth * tanHalfFov high at the text's depth. With a 60 degree field of
      // view and depth 10 that is about 11.55 units, so a text 1 unit high on a 1080-pixel screen
      // is about 94 pixels.
      const float sizePixels = worldHeight / (2.0f * p.z * tanHalfFov) * pixelHeight_;
      if (sizePixels < 1.0f) continue;
      worldTexts_.push_back({t, p, sizePixels, worldTexts_.size()});
    }
  });
  // ImGui draw lists have no depth test, so nearer texts cover farther ones only by being added
  // later. The order field settles equal depths, which std::sort alone could swap.
  std::sort(worldTexts_.begin(), worldTexts_.end(), [](const WorldText& a, const WorldText& b) {
    if (a.screen.z != b.screen.z) return a.screen.z > b.screen.z;
    return a.order < b.order;
  });
  for (const WorldText& item : worldTexts_) {
    // The empty rectangle makes the projected point the centre of the text both ways and turns
    // wrapping off.
    DrawTextBlock(list, item.text->text(), item.sizePixels, item.screen.x, item.screen.y, 0.0f, 0.0f,
                  platform::Text::Alignment::Center, ToImGui(item.text->color));
  }
  return static_cast<int>(worldTexts_.size());
}

int UiDrawer::DrawColliderOutlines(ImDrawList& list, const platform::Camera& camera) {
  const auto* outlines = platform::FindObjectOfType<platform::ColliderOutlines>();
  if (!outlines || !outlines->isActiveAndEnabled()) return 0;
  outlines_.clear();
  outlines->Collect(outlines_);
  const platform::Matrix4x4 view = camera.worldToCameraMatrix();
  const float near = camera.nearClipPlane;
  // ToPoint flips y by the height given to BeginFrame, so the screen size used here has to be in
  // the same drawable pixels for the lines to land on their colliders.
  const float width = static_cast<float>(platform::Screen::width());
  const float height = static_cast<float>(platform::Screen::height());
  const platform::Matrix4x4 projection = camera.projectionMatrix(width / height);
  // Divides by w and maps -1..1 to 0..width and 0..height, so it is applied only to points already
  // clipped at the near plane.
  const auto ToScreen = [width, height](platform::Vector4 clip) {
    return platform::Vector2((clip.x / clip.w + 1.0f) * 0.5f * width, (clip.y / clip.w + 1.0f) * 0.5f * height);
  };
  const unsigned color = ToImGui(outlines->color);
  const float thickness = ToPoints(outlines->width);
  int drawn = 0;
  for (const platform::LineSegment& s : outlines_) {
    // Clipped at the near plane in camera space (depth is +z), so that a segment that passes
    // behind the camera is drawn only where it is in front.
    platform::Vector3 a = platform::Vector3(view * platform::Vector4(s.from, 1.0f));
    platform::Vector3 b = platform::Vector3(view * platform::Vector4(s.to, 1.0f));
    if (a.z < near && b.z < near) continue;
    // With a.z = -1, b.z = 3 and near = 1 the factor is 2 / 4, which moves a to depth 1. The ends
    // lie on different sides of the plane here, so the divisor is not zero.
    if (a.z < near) a = b + (a - b) * ((b.z - near) / (b.z - a.z));
    if (b.z < near) b = a + (b - a) * ((a.z - near) / (a.z - b.z));
    const platform::Vector2 pa = ToScreen(projection * platform::Vector4(a, 1.0f));
    const platform::Vector2 pb = ToScreen(projection * platform::Vector4(b, 1.0f));
    list.AddLine(ToPoint(pa), ToPoint(pb), color, thickness);
    ++drawn;
  }
  return drawn;
}

}  // namespace render
