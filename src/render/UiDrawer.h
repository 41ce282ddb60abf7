#pragma once
// UiDrawer: turns the retained UI model and the world-space texts into Dear ImGui draw
// lists. It only reads the model; clicks reach the model through the engine's input and
// the UI event system, never through ImGui.
//
// Canvases draw in sortingOrder (higher on top), ties in hierarchy order; inside a canvas,
// elements draw in hierarchy order, so a later sibling (the fade mask) covers an earlier
// one (the popups). Images draw their colour, Filled ones only their fillAmount share;
// raw images their colour; texts wrap inside their rectangle, aligned as set and centred
// vertically, fontSize canvas units high times the scale of the element and its parents
// (RectTransform::scaleInCanvas). What is fully transparent is not drawn at all.
// World texts draw far ones first, centred on their projected position. The controls
// (ControlDrawer) draw their parts over their object's graphics; a pressed or disabled
// control is shaded over its children too; a scroll view clips what it holds.
//
// Coordinates: the model works in drawable pixels, origin bottom-left; ImGui in window
// points from the top-left. `pixelHeight` and `pixelsPerPoint` convert between them.

#include <string>
#include <vector>

#include "platform/base/Math.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "render/ControlDrawer.h"

struct ImDrawList;
struct ImFont;
struct ImVec2;

#include "platform/graphics/ColliderOutlines.h"

namespace platform {
class Camera;
class Canvas;
class GameObject;
class TextMesh;
}  // namespace platform

namespace render {

class UiDrawer {
 public:
  explicit UiDrawer(ImFont* font) : font_(font), controls_(*this) {}

  // The frame's size: its height in drawable pixels and the pixels per ImGui point.
  void BeginFrame(float pixelHeight, float pixelsPerPoint) {
    pixelHeight_ = pixelHeight;
    pixelsPerPoint_ = pixelsPerPoint;
  }

  // Every active root canvas and what it holds. Returns the number of elements drawn;
  // fully transparent ones are left out.
  int DrawCanvases(ImDrawList& list);
  // Every active TextMesh in front of the camera. Returns the number drawn.
  int DrawWorldTexts(ImDrawList& list, const platform::Camera& camera);
  // The outlines of every collider while a ColliderOutlines is active (Play Tools' "Show
  // Colliders"), the parts in front of the camera. Returns the number of segments drawn.
  int DrawColliderOutlines(ImDrawList& list, const platform::Camera& camera);

  // Drawable pixels (origin bottom-left) to ImGui points (origin top-left), and lengths.
  ImVec2 ToPoint(platform::Vector2 pixel) const;
  float ToPoints(float pixels) const { return pixels / pixelsPerPoint_; }
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  // The rectangle's corners in points: top-left, bottom-right.
  void ToPoints(const platform::Rect& r, ImVec2& topLeft, ImVec2& bottomRight) const;
  ImFont* font() const { return font_; }

  // Text inside a rectangle of drawable pixels (x, y bottom-left), wrapped at its width
  // (no wrapping when the width is 0), aligned, centred vertically.
  void DrawTextBlock(ImDrawList& list, const std::string& text, float sizePixels, float x, float y, float width,
                     float height, platform::Text::Alignment alignment, unsigned color);

 private:
  struct Line {
    const char* begin;
    const char* end;
  };
  struct Root {
    const platform::Canvas* canvas;
    std::size_t order;
  };
  struct WorldText {
    const platform::TextMesh* text;
    platform::Vector3 screen;
    float sizePixels;
    std::size_t order;
  };
  void DrawElements(const platform::GameObject& object, ImDrawList& list, int& drawn);

  ImFont* font_;
  ControlDrawer controls_;
  // The viewport of the innermost scroll view being drawn, in pixels: what lies wholly
  // outside it is not drawn at all.
  platform::Rect clip_{};
  bool clipping_ = false;
  float pixelHeight_ = 1.0f;
  float pixelsPerPoint_ = 1.0f;
  // Kept from frame to frame, so that drawing allocates nothing once they have grown.
  std::vector<Line> lines_;
  std::vector<Root> roots_;
  std::vector<WorldText> worldTexts_;
  std::vector<platform::LineSegment> outlines_;
};

}  // namespace render
