/*
 * Paints the controls of one UI object into an ImGui draw list. DrawControls picks a painter by
 * component type, and each painter reads its geometry, colours and values from a const component,
 * so drawing leaves the control's state alone. Rectangles arrive in screen pixels with y upwards
 * and pass through ui_ into ImGui points with y downwards; after that, a is the upper left corner
 * and b the lower right. Later shapes cover earlier ones, so the order of calls within a painter
 * is its stacking order.
 */
#include "render/ControlDrawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include <imgui.h>

#include "platform/objects/GameObject.h"
#include "platform/runtime/Time.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "render/UiDrawer.h"

namespace render {

namespace {

ImU32 ToImGui(platform::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

// Scales the colour's own alpha instead of replacing it: 0.5 with a factor of 0.3 gives 0.15, so a
// translucent colour stays translucent.
platform::Color WithAlpha(platform::Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }

const platform::RectTransform* RectOf(const platform::Component& c) {
  return dynamic_cast<const platform::RectTransform*>(c.transform());
}

constexpr platform::Color SHADOW{0.0f, 0.0f, 0.0f, 0.28f};

}  // namespace

// ImGui::GetIO needs a current context, so without one shapes_ is built with a null font atlas.
ControlDrawer::ControlDrawer(UiDrawer& ui)
    : ui_(ui), shapes_(ImGui::GetCurrentContext() ? ImGui::GetIO().Fonts : nullptr) {}

int ControlDrawer::DrawControls(const platform::GameObject& object, ImDrawList& list) {
  int drawn = 0;
  for (const auto& component : object.components()) {
    const platform::Component* c = component.get();
    if (!c->isActiveAndEnabled() || !RectOf(*c)) continue;
    if (const auto* toggle = dynamic_cast<const platform::Toggle*>(c)) {
      // A toggle without a style paints nothing, so it is left out of the returned count.
      if (toggle->style == platform::Toggle::Style::None) continue;
      DrawToggle(*toggle, list);
    } else if (const auto* slider = dynamic_cast<const platform::Slider*>(c)) {
      DrawSlider(*slider, list);
    } else if (const auto* field = dynamic_cast<const platform::InputField*>(c)) {
      DrawInputField(*field, list);
    } else if (const auto* picker = dynamic_cast<const platform::ColorPicker*>(c)) {
      DrawColorPicker(*picker, list);
    } else if (const auto* fps = dynamic_cast<const platform::FpsCounter*>(c)) {
      DrawFpsCounter(*fps, list);
    } else {
      continue;
    }
    ++drawn;
  }
  return drawn;
}

// Stops after the first selectable that needs a shade, so several on one object do not darken it
// twice. Disabled is tested before pressed and wins when both hold.
void ControlDrawer::DrawShade(const platform::GameObject& object, ImDrawList& list) {
  for (const auto& component : object.components()) {
    const auto* s = dynamic_cast<const platform::Selectable*>(component.get());
    if (!s || !s->isActiveAndEnabled()) continue;
    const bool disabled = !s->interactable();
    if (!disabled && !s->isPressed()) continue;
    const auto* rt = RectOf(*s);
    if (!rt) continue;
    ImVec2 a, b;
    ui_.ToPoints(rt->screenRect(), a, b);
    const platform::Color shade =
        disabled ? platform::Color{0.55f, 0.55f, 0.58f, 0.45f} : platform::Color{0, 0, 0, 0.22f};
    shapes_.RoundedRect(list, a, b, ToImGui(shade), ui_.ToPoints(rt->screenRect().height * 0.12f),
                        ui_.pixelsPerPoint());
    return;
  }
}

void ControlDrawer::DrawScrollIndicator(const platform::ScrollRect& scroll, ImDrawList& list) {
  const float max = scroll.maxScrollOffset();
  // A maximum of 0 means nothing to scroll; leaving here also keeps the division by max below from
  // dividing by zero.
  if (!scroll.content || max <= 0.0f) return;
  const platform::Rect view = scroll.viewportRect();
  const float contentHeight = scroll.content->rect().height;
  // The content's height is scaled to screen pixels to match the view. A view of 400 over content
  // of 1000 units at scale 2 gives 400 / 2000 = 0.2, a bar of 80; the lower bound keeps the bar of
  // very long content visible.
  const float share = std::clamp(view.height / (contentHeight * scroll.content->scaleFactor()), 0.05f, 1.0f);
  const float barHeight = view.height * share;
  const float t = scroll.scrollOffset() / max;
  const float width = std::max(3.0f, view.width * 0.008f);
  // The bar travels only the height it does not fill. In that example its top goes from 400 above
  // the view's bottom at t = 0 to 80 at t = 1, where its lower end meets the view's.
  const float top = view.y + view.height - t * (view.height - barHeight);
  const ImVec2 a = ui_.ToPoint({view.x + view.width - width * 2.0f, top});
  const ImVec2 b = ui_.ToPoint({view.x + view.width - width, top - barHeight});
  shapes_.RoundedRect(list, a, b, ToImGui({1, 1, 1, 0.45f}), ui_.ToPoints(width * 0.5f), ui_.pixelsPerPoint());
}

void ControlDrawer::DrawToggle(const platform::Toggle& toggle, ImDrawList& list) {
  const platform::Rect m = toggle.markRect();
  if (m.width <= 0.0f || m.height <= 0.0f) return;
  ImVec2 a, b;
  ui_.ToPoints(m, a, b);
  const float h = b.y - a.y;
  const ImU32 on = ToImGui(toggle.onColor);
  const ImU32 off = ToImGui(toggle.offColor);
  const ImU32 white = ToImGui({0.98f, 0.98f, 0.98f, 1});
  const float ppp = ui_.pixelsPerPoint();
  switch (toggle.style) {
    case platform::Toggle::Style::Switch: {
      shapes_.RoundedRect(list, a, b, toggle.isOn() ? on : off, h * 0.5f, ppp);
      // The knob is inset from the capsule's edge: a height of 30 gives 15 - 2.7 = 12.3. Its
      // centre sits half a height from either end, concentric with the rounded cap.
      const float r = h * 0.5f - std::max(1.5f, h * 0.09f);
      const float cx = toggle.isOn() ? b.x - h * 0.5f : a.x + h * 0.5f;
      const float cy = (a.y + b.y) * 0.5f;
      // The shadow goes first and slightly lower, so the knob covers all but a thin edge of it.
      shapes_.Disc(list, ImVec2(cx, cy + h * 0.04f), r, ToImGui(SHADOW), ppp);
      shapes_.Disc(list, ImVec2(cx, cy), r, white, ppp);
      break;
    }
    case platform::Toggle::Style::Checkbox: {
      const float rounding = h * 0.18f;
      const float line = std::max(1.5f, h * 0.09f);
      if (toggle.isOn()) {
        shapes_.RoundedRect(list, a, b, on, rounding, ppp);
        // The tick's corners are fractions of the height, with x measured from the left edge: a
        // height of 20 puts them at (4.8, 10.4), (8.4, 14) and (15.4, 6).
        const ImVec2 p1(a.x + h * 0.24f, a.y + h * 0.52f);
        const ImVec2 p2(a.x + h * 0.42f, a.y + h * 0.70f);
        const ImVec2 p3(a.x + h * 0.77f, a.y + h * 0.30f);
        list.AddLine(p1, p2, white, line * 1.3f);
        list.AddLine(p2, p3, white, line * 1.3f);
      } else {
        shapes_.RoundedRect(list, a, b, white, rounding, ppp);
        list.AddRect(a, b, off, rounding, 0, line);
      }
      break;
    }
    case platform::Toggle::Style::Radio: {
      const ImVec2 c((a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f);
      const float r = h * 0.5f;
      const float line = std::max(1.5f, h * 0.09f);
      // The ring (its outer edge half a point inside the white disc's) is a disc in its
      // colour with the white inside drawn again.
      shapes_.Disc(list, c, r, white, ppp);
      // For a height of 24 the discs have radii 12, 11.5 and 9.34, which leaves a coloured ring
      // 2.16 wide; the dot of a chosen option has radius 6.
      shapes_.Disc(list, c, r - 0.5f, toggle.isOn() ? on : off, ppp);
      shapes_.Disc(list, c, r - 0.5f - line, white, ppp);
      if (toggle.isOn()) shapes_.Disc(list, c, r * 0.5f, on, ppp);
      break;
    }
    case platform::Toggle::Style::None: break;
  }
}

void ControlDrawer::DrawSlider(const platform::Slider& slider, ImDrawList& list) {
  const platform::Rect track = slider.trackRect();
  const platform::Vector2 handle = slider.handleCenter();
  const float radius = ui_.ToPoints(slider.handleRadius());
  ImVec2 a, b;
  ui_.ToPoints(track, a, b);
  const float rounding = (b.y - a.y) * 0.5f;
  const float ppp = ui_.pixelsPerPoint();
  shapes_.RoundedRect(list, a, b, ToImGui(slider.trackColor), rounding, ppp);
  const ImVec2 c = ui_.ToPoint(handle);
  // With the handle at the track's left end the fill would have no width, so it is left out.
  if (c.x > a.x) shapes_.RoundedRect(list, a, ImVec2(c.x, b.y), ToImGui(slider.fillColor), rounding, ppp);
  // The halo is wider than the handle and drawn before it, so it shows only as a rim around it.
  if (slider.isPressed() || slider.isDragging()) {
    shapes_.Disc(list, c, radius * 1.35f, ToImGui(WithAlpha(slider.fillColor, 0.3f)), ppp);
  }
  shapes_.Disc(list, ImVec2(c.x, c.y + radius * 0.08f), radius, ToImGui(SHADOW), ppp);
  shapes_.Disc(list, c, radius, ToImGui(slider.handleColor), ppp);
}

void ControlDrawer::DrawInputField(const platform::InputField& field, ImDrawList& list) {
  ImFont* font = ui_.font();
  const auto* rt = RectOf(field);
  if (!font || !rt) return;
  const platform::Rect r = rt->screenRect();
  ImVec2 a, b;
  ui_.ToPoints(r, a, b);
  const float height = b.y - a.y;
  // The text follows both the canvas scale and the object's own vertical scale; the absolute value
  // keeps the size positive on a flipped object.
  const float size = ui_.ToPoints(field.fontSize * rt->scaleFactor() * std::abs(rt->scaleInCanvas().y));
  const float pad = std::min(height * 0.25f, size * 0.5f);
  const bool empty = field.text().empty();
  const std::string& shown = empty ? field.placeholder : field.text();
  const float textWidth = shown.empty() ? 0.0f : font->CalcTextSizeA(size, FLT_MAX, 0.0f, shown.c_str()).x;
  const float inner = std::max(0.0f, (b.x - a.x) - 2.0f * pad);
  float x = a.x + pad;
  // Overflow is tested before alignment, so long text ignores the alignment. Text 150 wide in an
  // inner width of 100 starts 50 further left, which puts its end at the inner right edge.
  if (textWidth > inner) {
    x -= textWidth - inner;  // the end shows, where typing happens
  } else if (field.alignment == platform::Text::Alignment::Center) {
    x += (inner - textWidth) * 0.5f;
  } else if (field.alignment == platform::Text::Alignment::Right) {
    x += inner - textWidth;
  }
  const float y = (a.y + b.y) * 0.5f - size * 0.5f;
  // Each clip rectangle is a draw call of its own. An unfocused field whose text lies well
  // inside (a value that fits, most fields of a page) would be cut nowhere: it has none.
  const ImVec2 clipMin(a.x + pad * 0.5f, a.y);
  const ImVec2 clipMax(b.x - pad * 0.5f, b.y);
  const float margin = size * 0.25f;  // room for glyphs drawn past their advance
  // A focused field is clipped even when its text fits, since the caret lies beyond the text's
  // end. The same flag guards the pop below: each push needs its pop, or the clip would leak into
  // whatever is drawn next.
  const bool clips = field.isFocused() || x - margin < clipMin.x || x + textWidth + margin > clipMax.x ||
                     y - margin < clipMin.y || y + size + margin > clipMax.y;
  if (clips) list.PushClipRect(clipMin, clipMax, true);
  if (field.allSelected() && !empty) {
    // Drawn before the text so that the glyphs stay readable on top of it.
    list.AddRectFilled(ImVec2(x, y), ImVec2(x + textWidth, y + size), ToImGui(field.selectionColor));
  }
  if (!shown.empty()) {
    const platform::Color color = empty ? field.placeholderColor : field.textColor;
    list.AddText(font, size, ImVec2(std::round(x), std::round(y)), ToImGui(color), shown.c_str());
  }
  // The caret shows for the first 0.6 of each second: at 12.3 it is drawn, at 12.7 it is not.
  if (field.isFocused() && std::fmod(platform::Time::unscaledTime(), 1.0f) < 0.6f) {
    // At the end of the text; in an empty field where the first character will go.
    float caretX = x + textWidth;
    // In an empty field textWidth measures the placeholder, so the position after the text would
    // put the caret behind the hint.
    if (empty) {
      caretX = a.x + pad;
      if (field.alignment == platform::Text::Alignment::Center) caretX += inner * 0.5f;
      if (field.alignment == platform::Text::Alignment::Right) caretX += inner;
    }
    const float cx = std::round(caretX) + 1.0f;
    list.AddLine(ImVec2(cx, y - size * 0.05f), ImVec2(cx, y + size * 1.05f), ToImGui(field.focusColor),
                 std::max(1.5f, size * 0.07f));
  }
  if (clips) list.PopClipRect();
  // The frame comes after the pop because the clip rectangle is inset at the sides and would cut
  // off its left and right edges.
  if (field.isFocused()) {
    list.AddRect(a, b, ToImGui(field.focusColor), height * 0.12f, 0, std::max(2.0f, height * 0.045f));
  }
}

void ControlDrawer::DrawColorPicker(const platform::ColorPicker& picker, ImDrawList& list) {
  using Area = platform::ColorPicker::Area;
  const platform::Color color = picker.color();
  const ImU32 white = ToImGui({1, 1, 1, 1});
  const ImU32 black = ToImGui({0, 0, 0, 1});
  const ImU32 clearBlack = ToImGui({0, 0, 0, 0});
  const float line = std::max(1.5f, ui_.ToPoints(picker.AreaRect(Area::Hue).height) * 0.06f);
  ImVec2 a, b;

  // Saturation to the right, value upwards, in the picker's hue.
  ui_.ToPoints(picker.AreaRect(Area::SaturationValue), a, b);
  const ImU32 pure = ToImGui(platform::ColorPicker::FromHsv(picker.hue(), 1, 1));
  // Corner colours run clockwise from the upper left. The first pass blends white into the pure
  // hue, the second lays black over it, denser towards the bottom; together they give the HSV
  // colour at each point. For red at saturation 0.5 and value 0.5, (1, 0.5, 0.5) is halved to
  // (0.5, 0.25, 0.25).
  list.AddRectFilledMultiColor(a, b, white, pure, pure, white);
  list.AddRectFilledMultiColor(a, b, clearBlack, clearBlack, black, black);
  const ImVec2 sv(a.x + (b.x - a.x) * picker.saturation(), b.y - (b.y - a.y) * picker.value());
  const float markerRadius = std::max(6.0f, (b.y - a.y) * 0.04f);
  // A wide black ring under a narrower white one keeps the marker visible on light and dark
  // colours alike.
  list.AddCircle(sv, markerRadius, black, 0, line * 1.6f);
  list.AddCircle(sv, markerRadius, white, 0, line * 0.8f);

  // Hue: six blends from red back to red.
  ui_.ToPoints(picker.AreaRect(Area::Hue), a, b);
  const float w = (b.x - a.x) / 6.0f;
  // Within a sixth of the hue circle only one RGB channel changes, and it does so linearly, so a
  // plain two-colour blend is exact: from red to yellow only green rises.
  for (int i = 0; i < 6; ++i) {
    const ImU32 from = ToImGui(platform::ColorPicker::FromHsv(static_cast<float>(i) / 6.0f, 1, 1));
    const ImU32 to = ToImGui(platform::ColorPicker::FromHsv(static_cast<float>(i + 1) / 6.0f, 1, 1));
    list.AddRectFilledMultiColor(ImVec2(a.x + w * static_cast<float>(i), a.y),
                                 ImVec2(a.x + w * static_cast<float>(i + 1), b.y), from, to, to, from);
  }
  // Captures a and b by reference, so the same lambda marks the alpha bar once they have been set
  // to that rectangle. Call it only while they hold the bar meant.
  const auto marker = [&](float x) {
    list.AddRect(ImVec2(x - line * 2.0f, a.y - line), ImVec2(x + line * 2.0f, b.y + line), black, line, 0, line * 1.6f);
    list.AddRect(ImVec2(x - line * 2.0f, a.y - line), ImVec2(x + line * 2.0f, b.y + line), white, line, 0, line * 0.8f);
  };
  marker(a.x + (b.x - a.x) * picker.hue());

  // Alpha over a checkerboard, so that transparency shows.
  ui_.ToPoints(picker.AreaRect(Area::Alpha), a, b);
  const float cell = (b.y - a.y) * 0.5f;
  const ImU32 light = ToImGui({0.85f, 0.85f, 0.85f, 1});
  const ImU32 dark = ToImGui({0.6f, 0.6f, 0.6f, 1});
  list.AddRectFilled(a, b, light);
  // The last column of cells may reach past the bar's right edge; the clip cuts it off.
  list.PushClipRect(a, b, true);
  int column = 0;
  for (float x = a.x; x < b.x; x += cell, ++column) {
    // Even columns have their dark cell below and odd ones above, over the light base, which makes
    // the two-row checkerboard.
    list.AddRectFilled(ImVec2(x, column % 2 ? a.y : a.y + cell), ImVec2(x + cell, column % 2 ? a.y + cell : b.y), dark);
  }
  list.PopClipRect();
  const ImU32 opaque = ToImGui({color.r, color.g, color.b, 1});
  // The transparent end keeps the colour's own RGB, so the blend changes only in alpha and does
  // not darken on the way.
  const ImU32 clear = ToImGui({color.r, color.g, color.b, 0});
  list.AddRectFilledMultiColor(a, b, clear, opaque, opaque, clear);
  marker(a.x + (b.x - a.x) * color.a);
}

void ControlDrawer::DrawFpsCounter(const platform::FpsCounter& counter, ImDrawList& list) {
  const auto* rt = RectOf(counter);
  ImFont* font = ui_.font();
  if (!rt || !font) return;
  const platform::Rect r = rt->screenRect();
  ImVec2 a, b;
  ui_.ToPoints(r, a, b);
  shapes_.RoundedRect(list, a, b, ToImGui(counter.backgroundColor), ui_.ToPoints(r.height * 0.06f),
                      ui_.pixelsPerPoint());
  const float size = ui_.ToPoints(counter.fontSize * rt->scaleFactor());
  const float pad = size * 0.35f;
  const platform::FrameRateFigures& f = counter.shown();
  // snprintf stops at the size of text_ and still terminates the string, so unusually long figures
  // are cut short.
  std::snprintf(text_, sizeof(text_), "FPS %.0f  avg %.1f\n1%% low %.1f  0.1%% low %.1f", f.now, f.average, f.low1,
                f.low01);
  list.AddText(font, size, ImVec2(a.x + pad, a.y + pad), ToImGui(counter.textColor), text_);

  // Bars of the latest frame times, the latest at the right, over the lower part.
  const float graphTop = a.y + pad * 2.0f + size * 2.0f;
  const float graphBottom = b.y - pad;
  // Besides skipping a graph too flat to read, this keeps graphFrames above 0 for the unsigned
  // cast and the division below.
  if (graphBottom - graphTop < 2.0f || counter.graphFrames <= 0) return;
  const auto& history = platform::Time::frameTimes();
  const std::size_t n = std::min<std::size_t>(history.count(), static_cast<std::size_t>(counter.graphFrames));
  // The width comes from graphFrames, not from n, so bars keep their size while the history is
  // still filling and the left part stays empty.
  const float barWidth = (b.x - a.x - 2.0f * pad) / static_cast<float>(counter.graphFrames);
  const float maxSeconds = counter.graphMaxSeconds > 0.0f ? counter.graphMaxSeconds : 0.05f;
  const ImU32 normal = ToImGui(counter.graphColor);
  const ImU32 slow = ToImGui(counter.slowColor);
  for (std::size_t age = 0; age < n; ++age) {
    const float seconds = history.at(age);
    // Against a maximum of 0.05, a frame of 0.025 fills half the height and one of 0.1 stops at
    // the top.
    const float t = std::min(1.0f, seconds / maxSeconds);
    const float x1 = b.x - pad - barWidth * static_cast<float>(age);
    const float top = graphBottom - (graphBottom - graphTop) * t;
    // A fifth of each slot stays free as a gap. Frames longer than a thirtieth of a second, such
    // as 0.04, take the slow colour.
    list.AddRectFilled(ImVec2(x1 - barWidth * 0.8f, top), ImVec2(x1, graphBottom),
                       seconds > 1.0f / 30.0f ? slow : normal);
  }
  // The 60 Hz line.
  const float y60 = graphBottom - (graphBottom - graphTop) * std::min(1.0f, (1.0f / 60.0f) / maxSeconds);
  // With a maximum of 0.05 the line lies a third of the way up; a maximum below 1/60 pins it to
  // the top edge.
  list.AddLine(ImVec2(a.x + pad, y60), ImVec2(b.x - pad, y60), ToImGui(WithAlpha(counter.textColor, 0.35f)), 1.0f);
}

}  // namespace render
