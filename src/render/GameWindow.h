#pragma once
// GameWindow: the SDL window, its OpenGL (3.3 core) or OpenGL ES (3.0) context, and the
// translation of window events into the engine's input.
//
//   mouse (left button) and the first touch  -> pointer 0, the primary pointer
//   further touches                          -> pointers 1 to 9, the lowest free id
//   right and middle mouse buttons           -> KeyCode::Mouse1 and Mouse2
//   keys                                     -> key codes (KeyCodeFromSdl); a held
//                                              Backspace repeats as typed '\b'
//   text input (SDL_TEXTINPUT)               -> Input's typed text
//   the mouse wheel                          -> Input's wheel movement
//   focus loss, minimising, hiding, going to the background -> Application::NotifyPause(true),
//                                              and false when all of them have ended
//   a change of the drawable size            -> Screen::SetSize, in drawable pixels
// Pointer positions are in drawable pixels with the origin at the bottom-left, y up, so
// a high-DPI window reports the same coordinates the renderer draws with.
//
// While the window is open it is the platform's text entry (SdlTextInput): text fields
// start and stop SDL's text input, which is off otherwise.
//
// One window at a time. Open() fails with a message when SDL, the window or the context
// cannot be had (no display, no driver for the API); nothing is left open then.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/KeyCode.h"
#include "render/SdlTextInput.h"

struct SDL_Window;
union SDL_Event;

namespace platform {
class Engine;
}

namespace render {

struct WindowSettings {
  bool gles = false;  // OpenGL ES 3.0 (the phone path) instead of OpenGL 3.3 core
  int width = 540;    // window size in screen points
  int height = 960;
  bool hidden = false;  // for tests and benchmarks that draw without showing the window
  bool paced = true;    // WaitForNextFrame sleeps to the target frame rate
  std::string title = "Tumblekin";
};

class GameWindow {
 public:
  // Frame rate used while Application::targetFrameRate() is -1 (no target set).
  static constexpr int DEFAULT_FRAME_RATE = 60;

  static std::unique_ptr<GameWindow> Open(const WindowSettings& settings, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Takes the pending window events into the engine's input; false once the window was
  // asked to close.
  bool PumpEvents(platform::Engine& engine);
  // One event, as PumpEvents would take it (tests feed synthetic events through here).
  // False for a request to close.
  bool HandleEvent(const SDL_Event& event, platform::Engine& engine);
  // Sleeps until the next frame is due at the application's target frame rate (unless
  // the window is unpaced) and returns the real seconds since the previous call.
  float WaitForNextFrame();
  // Shows the frame drawn into the default framebuffer.
  void Present();

  int drawableWidth() const;
  int drawableHeight() const;
  // Drawable pixels per inch of the display the window is on; 0 when the display does not say.
  float displayDpi() const;
  bool gles() const { return settings_.gles; }
  const WindowSettings& settings() const { return settings_; }
  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }
  // Bits of depth of the window's own framebuffer: 0 when the driver gave it none.
  int depthBits() const { return depthBits_; }
  // "OpenGL ES 3.2 Mesa ... / llvmpipe ..." as the driver names itself.
  const std::string& driverDescription() const { return driver_; }

 private:
  GameWindow() = default;
  void UpdatePause();
  void UpdateTextInputScale();
  int TouchPointer(long long finger, bool down);

  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string driver_;
  int depthBits_ = 0;
  bool focused_ = true;
  bool minimized_ = false;
  bool background_ = false;
  bool pausedReported_ = false;
  SdlTextInput textInput_;
  long long fingers_[10];  // SDL finger id per pointer id, -1 when free
  std::chrono::steady_clock::time_point last_{};
  std::chrono::steady_clock::time_point next_{};
  bool started_ = false;
};

// The engine's key code for an SDL key; nullopt for keys the game has no code for.
std::optional<platform::KeyCode> KeyCodeFromSdl(int sdlKeycode);

}  // namespace render
