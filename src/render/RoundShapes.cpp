#include "render/RoundShapes.h"

#include <algorithm>
#include <cmath>

namespace render {

RoundShapes::RoundShapes(ImFontAtlas* atlas) {
  // Once built, the atlas may already be on the GPU: pixels written now would never show.
  if (!atlas || atlas->TexPixelsAlpha8 || atlas->TexPixelsRGBA32) return;
  for (std::size_t k = 0; k < RADII.size(); ++k) {
    const int size = 2 * (RADII[k] + PAD);
    discs_[k].rect = atlas->AddCustomRectRegular(size, size);
  }
  if (!atlas->Build() || !atlas->TexPixelsAlpha8) return;
  for (std::size_t k = 0; k < RADII.size(); ++k) {
    const ImFontAtlasCustomRect* rect = atlas->GetCustomRectByIndex(discs_[k].rect);
    if (!rect->IsPacked()) return;
    // Coverage of each texel: a one-texel ramp across the rim, half inside and half out.
    const float radius = static_cast<float>(RADII[k]);
    const float centre = radius + static_cast<float>(PAD);
    for (int y = 0; y < rect->Height; ++y) {
      unsigned char* row = atlas->TexPixelsAlpha8 + (rect->Y + y) * atlas->TexWidth + rect->X;
      for (int x = 0; x < rect->Width; ++x) {
        const float d = std::hypot(static_cast<float>(x) + 0.5f - centre, static_cast<float>(y) + 0.5f - centre);
        const float coverage = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
        row[x] = static_cast<unsigned char>(std::lround(coverage * 255.0f));
      }
    }
    // The quads reach one texel short of the rectangle's edge: the atlas packs its custom
    // rectangles without a gap, and the filter would take in half of the neighbour's texels.
    ImVec2 uvMin, uvMax;
    atlas->CalcCustomRectUV(rect, &uvMin, &uvMax);
    const ImVec2 texel = atlas->TexUvScale;
    discs_[k].uvMin = ImVec2(uvMin.x + texel.x, uvMin.y + texel.y);
    discs_[k].uvMax = ImVec2(uvMax.x - texel.x, uvMax.y - texel.y);
    discs_[k].uvCentre = ImVec2((uvMin.x + uvMax.x) * 0.5f, (uvMin.y + uvMax.y) * 0.5f);
  }
  baked_ = true;
}

const RoundShapes::Baked* RoundShapes::For(float pixels) const {
  if (!baked_ || !(pixels <= LARGEST_RADIUS)) return nullptr;
  for (std::size_t k = 0; k < RADII.size(); ++k) {
    if (static_cast<float>(RADII[k]) >= pixels) return &discs_[k];
  }
  return nullptr;
}

void RoundShapes::Disc(ImDrawList& list, ImVec2 centre, float radius, ImU32 color, float pixelsPerPoint) const {
  if ((color & IM_COL32_A_MASK) == 0 || !(radius > 0.0f)) return;
  const Baked* disc = For(radius * pixelsPerPoint);
  if (!disc) {
    list.AddCircleFilled(centre, radius, color, 0);
    return;
  }
  const std::size_t k = static_cast<std::size_t>(disc - discs_.data());
  const float half = radius * static_cast<float>(RADII[k] + PAD - 1) / static_cast<float>(RADII[k]);
  list.PrimReserve(6, 4);
  list.PrimRectUV(ImVec2(centre.x - half, centre.y - half), ImVec2(centre.x + half, centre.y + half), disc->uvMin,
                  disc->uvMax, color);
}

void RoundShapes::RoundedRect(ImDrawList& list, ImVec2 a, ImVec2 b, ImU32 color, float rounding,
                              float pixelsPerPoint) const {
  if ((color & IM_COL32_A_MASK) == 0) return;
  if (!(b.x > a.x && b.y > a.y)) {  // empty or inverted: exactly as ImGui has it
    list.AddRectFilled(a, b, color, rounding);
    return;
  }
  rounding = std::min({rounding, (b.x - a.x) * 0.5f - 1.0f, (b.y - a.y) * 0.5f - 1.0f});
  if (rounding <= 0.0f) {
    list.PrimReserve(6, 4);
    list.PrimRect(a, b, color);
    return;
  }
  const Baked* disc = For(rounding * pixelsPerPoint);
  if (!disc) {
    list.AddRectFilled(a, b, color, rounding);
    return;
  }
  // Nine cells on a 4x4 grid: the corners are the disc's quarters at the rounding's size,
  // the edges its middle row or column stretched, the middle its inside.
  const std::size_t k = static_cast<std::size_t>(disc - discs_.data());
  const float pad = rounding * static_cast<float>(PAD - 1) / static_cast<float>(RADII[k]);
  const float xs[4] = {a.x - pad, a.x + rounding, b.x - rounding, b.x + pad};
  const float ys[4] = {a.y - pad, a.y + rounding, b.y - rounding, b.y + pad};
  const float us[4] = {disc->uvMin.x, disc->uvCentre.x, disc->uvCentre.x, disc->uvMax.x};
  const float vs[4] = {disc->uvMin.y, disc->uvCentre.y, disc->uvCentre.y, disc->uvMax.y};
  list.PrimReserve(9 * 6, 16);
  const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      list.PrimWriteVtx(ImVec2(xs[column], ys[row]), ImVec2(us[column], vs[row]), color);
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const auto corner = static_cast<ImDrawIdx>(first + row * 4 + column);
      list.PrimWriteIdx(corner);
      list.PrimWriteIdx(static_cast<ImDrawIdx>(corner + 1));
      list.PrimWriteIdx(static_cast<ImDrawIdx>(corner + 5));
      list.PrimWriteIdx(corner);
      list.PrimWriteIdx(static_cast<ImDrawIdx>(corner + 5));
      list.PrimWriteIdx(static_cast<ImDrawIdx>(corner + 4));
    }
  }
}

}  // namespace render
