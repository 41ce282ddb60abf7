#pragma once
// UiDrawer: turns the retained UI model and the world-space texts into Dear ImGui draw
// lists. It only reads the model; clicks reach the model through the engine's input and
// the UI event system, never through ImGui.
//
// Canvases draw in sortingOrder (higher on top), ties in hierarchy order; inside a canvas,
// elements draw in hierarchy order, so a later sibling (the fade mask) covers an earlier
// one (the popups). Images draw their colour, Filled ones only their fillAmount share;
// raw images their colour; texts wrap inside their rectangle, aligned as set and centred
// vertically, fontSize canvas units high. World texts draw far ones first, centred on
// their projected position.
//
// Coordinates: the model works in drawable pixels, origin bottom-left; ImGui in window
// points from the top-left. `pixelHeight` and `pixelsPerPoint` convert between them.

#include <string>

#include "platform/Text.h"

struct ImDrawList;
struct ImFont;

namespace platform {
class Camera;
}

namespace render {

class UiDrawer {
 public:
  UiDrawer(ImFont* font, float pixelHeight, float pixelsPerPoint)
      : font_(font), pixelHeight_(pixelHeight), pixelsPerPoint_(pixelsPerPoint) {}

  // Every active root canvas and what it holds. Returns the number of elements drawn.
  int DrawCanvases(ImDrawList& list) const;
  // Every active TextMesh in front of the camera. Returns the number drawn.
  int DrawWorldTexts(ImDrawList& list, const platform::Camera& camera) const;

  // Text inside a rectangle of drawable pixels (x, y bottom-left), wrapped at its width
  // (no wrapping when the width is 0), aligned, centred vertically.
  void DrawTextBlock(ImDrawList& list, const std::string& text, float sizePixels, float x, float y, float width,
                     float height, platform::Text::Alignment alignment, unsigned color) const;

 private:
  ImFont* font_;
  float pixelHeight_;
  float pixelsPerPoint_;
};

}  // namespace render
