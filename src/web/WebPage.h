#pragma once
// WebPage: the game's side of the browser page (src/web/page/index.html) and its
// automation object, window.tumblekin:
//   trace      every trace line of the run, JSON text (Attach)
//   step(TEXT) script steps, JSON lines as in --script, run before the next frame; what is
//              wrong with them is returned and written to the trace as a `log` error
//   frame      the frame count
// The page cannot be blocked: RunFrames hands the frames to the browser, one per
// animation frame (emscripten_set_main_loop, no ASYNCIFY), and returns at once.

#include <functional>
#include <string>

namespace platform {
class Engine;
}

namespace web {

class WebPage {
 public:
  WebPage() = delete;

  // The size of the page's canvas in CSS pixels (false when it has none yet).
  static bool CanvasSize(int& width, int& height);
  // The engine's trace lines go to the page, its clipboard is the browser's and its
  // vibrations the browser's navigator.vibrate.
  static void Attach(platform::Engine& engine);

  using StepHandler = std::function<std::string(const std::string& text)>;
  using FrameCounter = std::function<long long()>;
  static void SetAutomation(StepHandler step, FrameCounter frame);

  // Calls frame once per animation frame until it returns false, then ended, which
  // returns the run's exit code for the page.
  static void RunFrames(std::function<bool()> frame, std::function<int()> ended);
  // The browser saves these bytes as a file of this name (a download; where it goes is the
  // browser's choice: its downloads folder, or a question to the player).
  static void Download(const std::string& name, const std::string& bytes);
  // Tells the page the run is over (a code other than 0 shows a message).
  static void RunEnded(int code);
};

}  // namespace web
