#pragma once
// SdlTextInput: the platform's text entry through SDL: SDL_StartTextInput while a text
// field has focus (the soft keyboard on a phone; on a desktop, text events and an input
// method's window placed under the field), SDL_StopTextInput when focus leaves. The text
// itself arrives as SDL_TEXTINPUT events, which GameWindow queues into Input.

#include "platform/ui/TextInput.h"

namespace render {

class SdlTextInput final : public platform::TextInputBackend {
 public:
  // The drawable's height in pixels and the window's points per drawable pixel, to place
  // the input method's window.
  void SetWindowScale(int drawableHeight, float pointsPerPixelX, float pointsPerPixelY);
  void Start(const platform::Rect& area) override;
  void Stop() override;

 private:
  int drawableHeight_ = 0;
  float pointsPerPixelX_ = 1.0f;
  float pointsPerPixelY_ = 1.0f;
};

}  // namespace render
