#pragma once
// RoundShapes: discs drawn once into the font atlas, so that a circle, a pill or a rounded
// rectangle is a few textured quads in the UI's draw list instead of a tessellated polygon
// with an anti-aliased fringe. A 20-pixel knob costs 2 triangles where the polygon costs
// about 70; the edge is as smooth (a one-pixel ramp, filtered). Each drawn shape samples the
// smallest baked disc at least as large as it is on screen (they grow by about 1.4x, up to
// LARGEST_RADIUS pixels), so the texture is never magnified; larger shapes, and every shape
// when the atlas was built before this object, are drawn by Dear ImGui's own calls.
//
// Construct it after the fonts are added and before the atlas is built (the backend builds
// and uploads it at the first frame). It builds the atlas itself and writes the discs into
// its pixels. Lengths are ImGui points; `pixelsPerPoint` says how large they are on screen.

#include <array>

#include <imgui.h>

namespace render {

class RoundShapes {
 public:
  static constexpr std::array<int, 12> RADII = {2, 3, 4, 6, 8, 11, 16, 23, 32, 45, 64, 90};  // baked, in pixels
  static constexpr float LARGEST_RADIUS = 90.0f;

  // A null atlas, or one already built: every shape is drawn by ImGui's own calls.
  explicit RoundShapes(ImFontAtlas* atlas);

  // Whether the discs are in the atlas.
  bool baked() const { return baked_; }

  void Disc(ImDrawList& list, ImVec2 centre, float radius, ImU32 color, float pixelsPerPoint) const;
  // As ImDrawList::AddRectFilled with every corner rounded: the rounding is limited to
  // half the shorter side less a point, and none draws a plain rectangle.
  void RoundedRect(ImDrawList& list, ImVec2 topLeft, ImVec2 bottomRight, ImU32 color, float rounding,
                   float pixelsPerPoint) const;

 private:
  // Empty texels around each disc: the outer half of the rim's ramp and the filter reach
  // into the inner one, the outer one keeps the neighbour out of the filter.
  static constexpr int PAD = 2;
  struct Baked {
    int rect = -1;        // the atlas's custom rectangle
    ImVec2 uvMin, uvMax;  // its corners, one texel inside
    ImVec2 uvCentre;      // the disc's centre, between the middle texels
  };
  // The smallest disc that is at least `pixels` in radius; null when none is.
  const Baked* For(float pixels) const;

  std::array<Baked, RADII.size()> discs_{};
  bool baked_ = false;
};

}  // namespace render
