#include "render/GameWindow.h"

#include <algorithm>
#include <thread>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "platform/engine/Engine.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Screen.h"

namespace render {

namespace {

using platform::KeyCode;
using Clock = std::chrono::steady_clock;

// SDL is started once per window; a second window at the same time is a programmer error.
bool windowOpen = false;

}  // namespace

std::optional<KeyCode> KeyCodeFromSdl(int key) {
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  }
  switch (key) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LALT: return KeyCode::LeftAlt;
    default: return std::nullopt;
  }
}

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& settings, std::string& error) {
  if (windowOpen) {
    error = "a window is already open";
    return nullptr;
  }
  // The run's own SIGINT / SIGTERM handlers stay in charge of stopping it.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Touches and mouse stay apart: each reaches the engine once, as itself.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // OpenGL ES through EGL and the ES library, as on the phones.
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, settings.gles ? "1" : "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<GameWindow> window(new GameWindow());
  windowOpen = true;  // from here on the destructor shuts SDL down again
  window->settings_ = settings;
  std::fill(std::begin(window->fingers_), std::end(window->fingers_), -1);

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  // A depth buffer lets the scene be drawn straight into the window when no
  // post-processing is needed; a driver that has none still gets a window, and the
  // renderer then always draws the scene off-screen.
  for (const int depth : {24, 0}) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       std::max(1, settings.width), std::max(1, settings.height), flags);
    if (!window->window_) {
      error = std::string("cannot open a window: ") + SDL_GetError();
      continue;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_) break;
    error = std::string("cannot make an ") + (settings.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core") +
            " context: " + SDL_GetError();
    SDL_DestroyWindow(window->window_);
    window->window_ = nullptr;
  }
  if (!window->context_) return nullptr;
  error.clear();
  if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &window->depthBits_) != 0) window->depthBits_ = 0;
  // Frames are paced by WaitForNextFrame, not by the display's refresh.
  SDL_GL_SetSwapInterval(0);
  using GetString = const unsigned char* (*)(unsigned int);
  if (auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"))) {
    const auto* version = getString(0x1F02);   // GL_VERSION
    const auto* renderer = getString(0x1F01);  // GL_RENDERER
    window->driver_ = std::string(version ? reinterpret_cast<const char*>(version) : "?") + " / " +
                      (renderer ? reinterpret_cast<const char*>(renderer) : "?");
  }
  // Text input runs only while a text field has focus (SDL starts it by default).
  SDL_StopTextInput();
  window->UpdateTextInputScale();
  platform::TextInput::SetBackend(&window->textInput_);
  return window;
}

void GameWindow::UpdateTextInputScale() {
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  textInput_.SetWindowScale(drawableHeight(), static_cast<float>(windowW) / static_cast<float>(drawableWidth()),
                            static_cast<float>(windowH) / static_cast<float>(drawableHeight()));
}

GameWindow::~GameWindow() {
  if (context_) platform::TextInput::SetBackend(nullptr);
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
  windowOpen = false;
}

float GameWindow::displayDpi() const {
#ifdef __EMSCRIPTEN__
  // A page's pixels per inch: 96 CSS pixels an inch, times the device's pixels per CSS pixel.
  // (SDL's own figure already counts the ratio, and the drawable is already in device pixels,
  // so the measure below would count it twice.)
  return 96.0f * static_cast<float>(emscripten_get_device_pixel_ratio());
#else
  float diagonal = 0.0f, horizontal = 0.0f, vertical = 0.0f;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &diagonal, &horizontal, &vertical) != 0 || !(horizontal > 0.0f)) {
    return 0.0f;
  }
  // SDL measures in window points; the drawable may have more pixels per point.
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  return horizontal * static_cast<float>(drawableWidth()) / static_cast<float>(std::max(1, windowW));
#endif
}

int GameWindow::drawableWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(1, w);
}

int GameWindow::drawableHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return std::max(1, h);
}

int GameWindow::TouchPointer(long long finger, bool down) {
  for (int id = 0; id < 10; ++id) {
    if (fingers_[id] == finger) return id;
  }
  if (!down) return -1;
  for (int id = 0; id < 10; ++id) {
    if (fingers_[id] == -1) {
      fingers_[id] = finger;
      return id;
    }
  }
  return -1;  // more fingers than pointers: ignored
}

void GameWindow::UpdatePause() {
  const bool paused = !focused_ || minimized_ || background_;
  if (paused == pausedReported_) return;
  pausedReported_ = paused;
  platform::Application::NotifyPause(paused);
}

bool GameWindow::PumpEvents(platform::Engine& engine) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!HandleEvent(event, engine)) open = false;
  }
  // Polled rather than taken from resize events: a move to a screen of another pixel
  // density changes the drawable without changing the window's size.
  const int w = drawableWidth(), h = drawableHeight();
  if (w != engine.screen().width || h != engine.screen().height) {
    platform::Screen::SetSize(w, h);
    UpdateTextInputScale();
  }
  return open;
}

bool GameWindow::HandleEvent(const SDL_Event& event, platform::Engine& engine) {
  using platform::PointerPhase;
  auto& input = engine.input();
  int windowW = 1, windowH = 1;
  SDL_GetWindowSize(window_, &windowW, &windowH);
  const float scaleX = static_cast<float>(drawableWidth()) / static_cast<float>(std::max(1, windowW));
  const float scaleY = static_cast<float>(drawableHeight()) / static_cast<float>(std::max(1, windowH));
  const auto fromWindow = [&](int x, int y) {
    return platform::Vector2(static_cast<float>(x) * scaleX, static_cast<float>(windowH - y) * scaleY);
  };
  switch (event.type) {
    case SDL_QUIT: return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: return false;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        // A hidden window (a browser's page in a background tab) is paused as a minimised one.
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
        default: break;
      }
      UpdatePause();
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      background_ = true;
      UpdatePause();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      background_ = false;
      UpdatePause();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input.QueuePointer(0, PointerPhase::Move, fromWindow(event.motion.x, event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (event.button.button == SDL_BUTTON_LEFT) {
        input.QueuePointer(0, down ? PointerPhase::Down : PointerPhase::Up, fromWindow(event.button.x, event.button.y));
      } else if (event.button.button == SDL_BUTTON_RIGHT) {
        input.QueueKey(KeyCode::Mouse1, down);
      } else if (event.button.button == SDL_BUTTON_MIDDLE) {
        input.QueueKey(KeyCode::Mouse2, down);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const bool down = event.type == SDL_FINGERDOWN;
      const int id = TouchPointer(static_cast<long long>(event.tfinger.fingerId), down);
      if (id < 0) break;
      const platform::Vector2 position(event.tfinger.x * static_cast<float>(drawableWidth()),
                                       (1.0f - event.tfinger.y) * static_cast<float>(drawableHeight()));
      const PointerPhase phase =
          down ? PointerPhase::Down : (event.type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move);
      input.QueuePointer(id, phase, position);
      if (event.type == SDL_FINGERUP) fingers_[id] = -1;
      break;
    }
    case SDL_TEXTINPUT: input.QueueText(event.text.text); break;
    case SDL_MOUSEWHEEL: {
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.QueueScroll({static_cast<float>(event.wheel.x) * flip, static_cast<float>(event.wheel.y) * flip});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (event.key.repeat) {
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKSPACE) input.QueueText("\b");
        break;
      }
      if (auto code = KeyCodeFromSdl(event.key.keysym.sym)) input.QueueKey(*code, event.type == SDL_KEYDOWN);
      break;
    default: break;
  }
  return true;
}

float GameWindow::WaitForNextFrame() {
  const int target = platform::Application::targetFrameRate();
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / (target > 0 ? target : DEFAULT_FRAME_RATE)));
  auto now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    next_ = now + period;
    return static_cast<float>(std::chrono::duration<double>(period).count());
  }
  if (settings_.paced) {
    // A frame that ran more than a period late starts a new schedule instead of rushing
    // the next frames to catch up.
    if (now > next_ + period) next_ = now;
    // Sleep most of the wait; the last millisecond is too short for the scheduler.
    if (next_ - now > std::chrono::milliseconds(2)) std::this_thread::sleep_until(next_ - std::chrono::milliseconds(1));
    while ((now = Clock::now()) < next_) std::this_thread::yield();
    next_ += period;
  }
  const double elapsed = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return static_cast<float>(elapsed);
}

void GameWindow::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace render
