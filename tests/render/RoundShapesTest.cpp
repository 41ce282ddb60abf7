// RoundShapes without a window: the discs baked into a real font atlas, the draw list's
// triangles, and what they cover, worked out by sampling each triangle on the CPU (the
// atlas filtered bilinearly, as the GL backend does) and compared with the area a formula
// gives and with what Dear ImGui's own tessellated shapes cover.

#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>
#include <imgui.h>

#include "render/RoundShapes.h"

namespace render_tests {

namespace {

constexpr float PI = 3.14159265f;

class RoundShapesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.Fonts->AddFontDefault();
    shapes = std::make_unique<render::RoundShapes>(io.Fonts);
    io.DisplaySize = ImVec2(1000, 1000);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    list = ImGui::GetBackgroundDrawList();
  }
  void TearDown() override {
    ImGui::EndFrame();
    shapes.reset();
    ImGui::DestroyContext();
  }

  // The atlas's alpha at a texture coordinate, filtered as GL_LINEAR does.
  static float Alpha(ImVec2 uv) {
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    const float x = uv.x * static_cast<float>(atlas.TexWidth) - 0.5f;
    const float y = uv.y * static_cast<float>(atlas.TexHeight) - 0.5f;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const auto at = [&](int tx, int ty) {
      tx = std::clamp(tx, 0, atlas.TexWidth - 1);
      ty = std::clamp(ty, 0, atlas.TexHeight - 1);
      return static_cast<float>(atlas.TexPixelsAlpha8[ty * atlas.TexWidth + tx]) / 255.0f;
    };
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    return (at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx) * (1 - fy) +
           (at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx) * fy;
  }

  // How much of the point the triangles added since `fromIdx` cover (0 to 1): the first
  // triangle that holds it, its interpolated alpha times the atlas's.
  float CoverageAt(ImVec2 p, int fromIdx) const {
    const ImDrawVert* v = list->VtxBuffer.Data;
    const ImDrawIdx* idx = list->IdxBuffer.Data;
    for (int i = fromIdx; i + 2 < list->IdxBuffer.Size; i += 3) {
      const ImDrawVert& a = v[idx[i]];
      const ImDrawVert& b = v[idx[i + 1]];
      const ImDrawVert& c = v[idx[i + 2]];
      const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
      if (std::abs(area) < 1e-9f) continue;
      const float wb = ((p.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (p.y - a.pos.y)) / area;
      const float wc = ((b.pos.x - a.pos.x) * (p.y - a.pos.y) - (p.x - a.pos.x) * (b.pos.y - a.pos.y)) / area;
      const float wa = 1.0f - wb - wc;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      const auto alpha = [](const ImDrawVert& d) { return static_cast<float>(d.col >> IM_COL32_A_SHIFT) / 255.0f; };
      const ImVec2 uv(wa * a.uv.x + wb * b.uv.x + wc * c.uv.x, wa * a.uv.y + wb * b.uv.y + wc * c.uv.y);
      return (wa * alpha(a) + wb * alpha(b) + wc * alpha(c)) * Alpha(uv);
    }
    return 0.0f;
  }

  // The covered area within a box, sampled every `step` points.
  float Area(ImVec2 min, ImVec2 max, int fromIdx, float step = 0.25f) const {
    float sum = 0;
    for (float y = min.y + step * 0.5f; y < max.y; y += step) {
      for (float x = min.x + step * 0.5f; x < max.x; x += step) sum += CoverageAt(ImVec2(x, y), fromIdx);
    }
    return sum * step * step;
  }

  std::unique_ptr<render::RoundShapes> shapes;
  ImDrawList* list = nullptr;
};

TEST_F(RoundShapesTest, ADiscIsOneQuadThatCoversItsCircleWithAOnePixelRim) {
  ASSERT_TRUE(shapes->baked());
  // Radii at, between and just above the baked sizes, in points at 1 and 2 pixels a point.
  struct Case {
    float radius;
    float pixelsPerPoint;
  };
  for (const Case c : {Case{2.0f, 1}, Case{5.0f, 1}, Case{8.0f, 1}, Case{8.5f, 1}, Case{19.3f, 1}, Case{40.0f, 1},
                       Case{90.0f, 1}, Case{10.0f, 2}, Case{33.0f, 2}}) {
    SCOPED_TRACE(testing::Message() << "radius " << c.radius << " at " << c.pixelsPerPoint << " px/pt");
    const int fromVtx = list->VtxBuffer.Size;
    const int fromIdx = list->IdxBuffer.Size;
    const ImVec2 centre(500.3f, 400.7f);
    shapes->Disc(*list, centre, c.radius, IM_COL32_WHITE, c.pixelsPerPoint);
    EXPECT_EQ(list->VtxBuffer.Size - fromVtx, 4);
    EXPECT_EQ(list->IdxBuffer.Size - fromIdx, 6);
    const float r = c.radius;
    const ImVec2 min(centre.x - r - 3, centre.y - r - 3);
    const ImVec2 max(centre.x + r + 3, centre.y + r + 3);
    const float step = std::min(0.25f, r / 16.0f);
    // The area of the circle, within a tenth of its rim's length (a rim's ramp off by a
    // tenth of a pixel); the inside covered, the outside not, the rim half.
    EXPECT_NEAR(Area(min, max, fromIdx, step), PI * r * r, 0.1f * 2 * PI * r / c.pixelsPerPoint);
    EXPECT_NEAR(CoverageAt(centre, fromIdx), 1.0f, 0.01f);
    EXPECT_NEAR(CoverageAt(ImVec2(centre.x + r * 0.7071f, centre.y - r * 0.7071f), fromIdx), 0.5f, 0.2f);
    EXPECT_EQ(CoverageAt(ImVec2(centre.x, centre.y + r + 1.5f / c.pixelsPerPoint), fromIdx), 0.0f);
    EXPECT_EQ(CoverageAt(ImVec2(centre.x - r - 1.5f / c.pixelsPerPoint, centre.y), fromIdx), 0.0f);
    // Nothing of the atlas's other content shows at the quad's outer edges.
    const ImDrawVert* v = list->VtxBuffer.Data + fromVtx;
    EXPECT_EQ(Alpha(v[0].uv), 0.0f);
    EXPECT_EQ(Alpha(v[2].uv), 0.0f);
    EXPECT_EQ(Alpha(ImVec2(v[0].uv.x, v[2].uv.y)), 0.0f);
  }
}

TEST_F(RoundShapesTest, ARoundedRectangleCoversWhatImGuisOwnDoes) {
  ASSERT_TRUE(shapes->baked());
  struct Case {
    ImVec2 min, max;
    float rounding;
  };
  // A pill (the rounding clamped to half the height less a point), a card's corners, a
  // rounding too large to bake, a thin bar.
  for (const Case c : {Case{{100.2f, 100.6f}, {300.9f, 122.1f}, 50.0f}, Case{{100, 200}, {400, 330}, 12.0f},
                       Case{{50, 400}, {450, 800}, 150.0f}, Case{{100, 900}, {500, 906}, 3.0f}}) {
    SCOPED_TRACE(testing::Message() << "rounding " << c.rounding << ", height " << c.max.y - c.min.y);
    const float r = std::min({c.rounding, (c.max.x - c.min.x) * 0.5f - 1.0f, (c.max.y - c.min.y) * 0.5f - 1.0f});
    const float exact = (c.max.x - c.min.x) * (c.max.y - c.min.y) - (4.0f - PI) * r * r;
    const ImVec2 min(c.min.x - 3, c.min.y - 3);
    const ImVec2 max(c.max.x + 3, c.max.y + 3);
    const float perimeter = 2.0f * (c.max.x - c.min.x + c.max.y - c.min.y);
    const float step = r < 8.0f ? 0.125f : 0.5f;

    const int ours = list->IdxBuffer.Size;
    shapes->RoundedRect(*list, c.min, c.max, IM_COL32_WHITE, c.rounding, 1.0f);
    const float oursArea = Area(min, max, ours, step);
    const int theirs = list->IdxBuffer.Size;
    list->AddRectFilled(c.min, c.max, IM_COL32_WHITE, c.rounding);
    const float theirsArea = Area(min, max, theirs, step);
    // A tenth of a pixel along the edge, and the polygon's own error along the corners (ImGui
    // tessellates to 0.3 pixels, and draws what is too large to bake).
    const float tolerance = 0.1f * perimeter + 0.3f * 2.0f * PI * r;
    EXPECT_NEAR(oursArea, exact, tolerance);
    EXPECT_NEAR(theirsArea, exact, tolerance);  // the model itself, checked
    EXPECT_NEAR(oursArea, theirsArea, tolerance);
    EXPECT_NEAR(CoverageAt(ImVec2((c.min.x + c.max.x) * 0.5f, c.min.y + 1.5f), ours), 1.0f, 0.01f);
    if (r >= 8.0f) {  // the corner is cut off
      EXPECT_EQ(CoverageAt(ImVec2(c.min.x + 0.3f, c.min.y + 0.3f), ours), 0.0f);
    }
  }
}

TEST_F(RoundShapesTest, ShapesTooLargeToBakeAreImGuisOwn) {
  const int from = list->VtxBuffer.Size;
  shapes->Disc(*list, ImVec2(500, 500), render::RoundShapes::LARGEST_RADIUS + 10.0f, IM_COL32_WHITE, 1.0f);
  EXPECT_GT(list->VtxBuffer.Size - from, 40);
  // The same disc at half a point per pixel is within the baked sizes.
  const int from2 = list->VtxBuffer.Size;
  shapes->Disc(*list, ImVec2(500, 500), render::RoundShapes::LARGEST_RADIUS + 10.0f, IM_COL32_WHITE, 0.5f);
  EXPECT_EQ(list->VtxBuffer.Size - from2, 4);
}

TEST(RoundShapesAtlasTest, AnAtlasAlreadyBuiltKeepsItsPixelsAndShapesAreImGuisOwn) {
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.Fonts->AddFontDefault();
  unsigned char* pixels = nullptr;
  int w = 0, h = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
  const int rects = io.Fonts->CustomRects.Size;
  {
    const render::RoundShapes shapes(io.Fonts);
    EXPECT_FALSE(shapes.baked());
    EXPECT_EQ(io.Fonts->CustomRects.Size, rects);
    io.DisplaySize = ImVec2(1000, 1000);
    io.DeltaTime = 1.0f / 60.0f;
    ImGui::NewFrame();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    shapes.Disc(*list, ImVec2(100, 100), 20.0f, IM_COL32_WHITE, 1.0f);
    EXPECT_GT(list->VtxBuffer.Size, 4);
    ImGui::EndFrame();
  }
  const render::RoundShapes none(nullptr);
  EXPECT_FALSE(none.baked());
  ImGui::DestroyContext();
}

}  // namespace

}  // namespace render_tests
