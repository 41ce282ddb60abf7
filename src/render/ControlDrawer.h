#pragma once
// ControlDrawer: the drawn parts of the UI controls, from their models, over their
// object's own graphics (UiDrawer draws those). All sizes follow the control's rectangle
// in drawable pixels, so they scale with the canvas and the display's pixel density.
//
//   Toggle       a switch (a track in onColor or offColor, a round knob at the end of its
//                state), a box with a check mark or a ring with a dot, at markRect()
//   Slider       the track, its filled part up to the handle, the round handle; a ring
//                around the handle while it is pressed or dragged
//   InputField   its text (or dimmed placeholder), one line, clipped to the field and
//                scrolled so that the end shows; while focused an outline, the selection
//                and a blinking caret at the end
//   ColorPicker  the saturation-value square in the current hue, the hue strip, the alpha
//                strip over a checkerboard, and a marker on each
//   FpsCounter   the figures and a bar graph of the latest frame times on a dark panel
//   ScrollRect   a thin position indicator at its right edge when its content is taller
// A pressed control is shaded darker and one that is not interactable lighter, over its
// children too (DrawShade, after them).

#include "platform/ui/RectTransform.h"
#include "render/RoundShapes.h"

struct ImDrawList;

namespace platform {
class ColorPicker;
class FpsCounter;
class GameObject;
class InputField;
class ScrollRect;
class Slider;
class Toggle;
}  // namespace platform

namespace render {

class UiDrawer;

class ControlDrawer {
 public:
  // Its round shapes go into the font atlas of the current ImGui context, which must not be
  // built yet (RoundShapes).
  explicit ControlDrawer(UiDrawer& ui);

  // The controls on one object; returns how many were drawn.
  int DrawControls(const platform::GameObject& object, ImDrawList& list);
  void DrawShade(const platform::GameObject& object, ImDrawList& list);
  void DrawScrollIndicator(const platform::ScrollRect& scroll, ImDrawList& list);

 private:
  void DrawToggle(const platform::Toggle& toggle, ImDrawList& list);
  void DrawSlider(const platform::Slider& slider, ImDrawList& list);
  void DrawInputField(const platform::InputField& field, ImDrawList& list);
  void DrawColorPicker(const platform::ColorPicker& picker, ImDrawList& list);
  void DrawFpsCounter(const platform::FpsCounter& counter, ImDrawList& list);

  UiDrawer& ui_;
  RoundShapes shapes_;
  char text_[160] = {};  // the FPS figures, formatted without allocating
};

}  // namespace render
