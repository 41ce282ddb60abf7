/*
 * Turns SDL text entry on and off, and tells SDL where the edited field lies. Start converts the
 * field's rectangle with the scale last given to SetWindowScale, so that must be called first and
 * again whenever the window's size or scale changes.
 */
#include "render/SdlTextInput.h"

#include <cmath>

#include <SDL.h>

namespace render {

void SdlTextInput::SetWindowScale(int drawableHeight, float pointsPerPixelX, float pointsPerPixelY) {
  drawableHeight_ = drawableHeight;
  pointsPerPixelX_ = pointsPerPixelX;
  pointsPerPixelY_ = pointsPerPixelY;
}

void SdlTextInput::Start(const platform::Rect& area) {
  // SDL wants the area in window points from the top-left.
  SDL_Rect r;
  r.x = static_cast<int>(std::lround(area.x * pointsPerPixelX_));
  // Flips y, which runs upwards in the area, by measuring from its top edge: with a drawable 1000
  // high, y 100, height 50 and 0.5 points per pixel, (1000 - 150) * 0.5 gives 425.
  r.y =
      static_cast<int>(std::lround((static_cast<float>(drawableHeight_) - (area.y + area.height)) * pointsPerPixelY_));
  r.w = static_cast<int>(std::lround(area.width * pointsPerPixelX_));
  r.h = static_cast<int>(std::lround(area.height * pointsPerPixelY_));
  SDL_SetTextInputRect(&r);
  SDL_StartTextInput();
}

void SdlTextInput::Stop() { SDL_StopTextInput(); }

}  // namespace render
