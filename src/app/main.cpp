// tumblekin: the game. `tumblekin --help` lists the options.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Options.h"
#include "app/Runner.h"
#include "app/ScriptPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Haptics.h"
#ifndef TUMBLEKIN_HEADLESS_ONLY
#include "render/GameRenderer.h"
#include "render/GameWindow.h"
#include "render/SdlAudio.h"
#include "render/SdlClipboard.h"
#include "render/SdlHaptics.h"
#endif
#ifdef __EMSCRIPTEN__
#include "web/WebPage.h"
#endif

namespace {

extern "C" void OnStopSignal(int) { app::Runner::RequestStop(); }

#ifndef TUMBLEKIN_HEADLESS_ONLY
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Without a display SDL falls back to drawing off screen, and a windowed run would go on
// with nobody to see it. That is only useful for a screenshot, or when a video driver was
// chosen on purpose.
bool NoDisplayToShowAWindow(const app::Options& options) {
  return options.screenshot.empty() && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER");
}
#endif

#ifndef TUMBLEKIN_HEADLESS_ONLY

// A windowed run: the window feeds and paces the frames, the renderer draws them, and the
// last one becomes the screenshot when one was asked for. Scripts get one more step,
// {"screenshot":"FILE"}: a PNG of the next frame drawn; the script waits for that frame, so
// a shot just before {"quit":true} (or at the script's end) is of the frame on screen.
class WindowedHost final : public app::FrameHost {
 public:
  WindowedHost(std::unique_ptr<render::GameWindow> window, std::unique_ptr<render::GameRenderer> renderer,
               std::string screenshot, std::optional<float> renderScale, app::ScriptPlayer& script)
      : window_(std::move(window)), renderer_(std::move(renderer)), screenshot_(std::move(screenshot)) {
    // The screenshot is of the last frame, and which frame is the last is known only
    // after it: every frame is kept while one is asked for.
    renderer_->SetCaptureFrames(!screenshot_.empty());
    renderer_->SetRenderScale(renderScale);
    script.AddStep("screenshot", [this, &script](const nlohmann::json& step) {
      const auto& file = step["screenshot"];
      if (!file.is_string() || file.get<std::string>().empty()) {
        return app::ScriptPlayer::StepResult::Fail("screenshot must name a PNG file");
      }
      stepShots_.push_back(file.get<std::string>());
      shotAfterFrame_ = renderer_->framesDrawn();
      renderer_->SetCaptureFrames(true);
      script.StartGesture({[] { return app::ScriptPlayer::StepResult(); }});  // one frame: the shot's
      return app::ScriptPlayer::StepResult();
    });
  }

  void Attach(platform::Engine& engine) override {
    engine_ = &engine;
    engine.SetRenderer(renderer_.get());
    platform::Screen::SetSize(window_->drawableWidth(), window_->drawableHeight());
    platform::Screen::SetDpi(window_->displayDpi());  // kept at 160 when the display does not say
    platform::Clipboard::SetBackend(std::make_unique<render::SdlClipboard>());
    // The mixer and the vibrator live with the engine's run; without a device they are
    // silent and still traced. The page glue may replace them (the browser's vibrate).
    platform::Audio::SetBackend(render::SdlAudio::Open());
    platform::Haptics::SetBackend(render::SdlHaptics::Open());
#ifdef __EMSCRIPTEN__
    web::WebPage::Attach(engine);  // the page's trace and the browser's clipboard
#endif
  }
  bool PumpEvents() override {
    WriteStepShots();
    return window_->PumpEvents(*engine_);
  }
  float WaitForNextFrame() override { return window_->WaitForNextFrame(); }
  void Finish() override {
    engine_->SetRenderer(nullptr);
    WriteStepShots();
    if (!stepShots_.empty()) {
      std::fprintf(stderr, "tumblekin: no frame was drawn after the step for %s (add {\"frames\":1} after it)\n",
                   stepShots_.front().c_str());
      screenshotFailed_ = true;
    }
    if (!screenshot_.empty()) Save(screenshot_);
  }
  bool screenshotFailed() const { return screenshotFailed_; }

 private:
  // The shots of screenshot steps, once a frame has been drawn since the step.
  void WriteStepShots() {
    if (stepShots_.empty() || renderer_->framesDrawn() <= shotAfterFrame_) return;
    for (const auto& file : stepShots_) Save(file);
    stepShots_.clear();
    renderer_->SetCaptureFrames(!screenshot_.empty());
  }
  void Save(const std::string& file) {
    std::string error;
    if (!renderer_->SaveScreenshot(file, error)) {
      std::fprintf(stderr, "tumblekin: %s\n", error.c_str());
      screenshotFailed_ = true;
    }
  }

  std::unique_ptr<render::GameWindow> window_;
  std::unique_ptr<render::GameRenderer> renderer_;  // declared after the window: destroyed first
  std::string screenshot_;
  std::vector<std::string> stepShots_;
  int shotAfterFrame_ = 0;
  platform::Engine* engine_ = nullptr;
  bool screenshotFailed_ = false;
};

#ifdef __EMSCRIPTEN__
// In a browser page: the window is the page's canvas (WebGL2, which is OpenGL ES 3.0), the
// browser paces the frames, one per animation frame, and the run outlives main, which
// returns at once. The options come from the page (its query parameter args).
int RunInPage(app::Options options) {
  render::WindowSettings settings;
  settings.gles = true;
  settings.paced = false;
  // The canvas's size in CSS pixels; SDL makes the drawable that times the device pixel
  // ratio and follows the canvas when the page is resized or turned.
  web::WebPage::CanvasSize(settings.width, settings.height);
  std::string error;
  auto window = render::GameWindow::Open(settings, error);
  auto renderer = window ? render::GameRenderer::Create(*window, error) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "tumblekin: %s\n", error.c_str());
    web::WebPage::RunEnded(1);
    return 1;
  }
  static app::Runner runner(options);
  static WindowedHost host(std::move(window), std::move(renderer), options.screenshot, options.renderScale,
                           runner.script());
  runner.SetHost(&host);
  // "Save Replay" downloads the file: the page's storage is the settings', not a folder to
  // fetch files from.
  runner.SetReplayWriter([](const std::string& name, const std::string& text) {
    web::WebPage::Download(name, text);
    return platform::Result<void>();
  });
  if (const auto code = runner.Start()) {
    web::WebPage::RunEnded(*code);
    return *code;
  }
  // The page hears "" for steps taken, else what is wrong with them.
  web::WebPage::SetAutomation([](const std::string& text) { return runner.script().AddSteps(text, "step").error(); },
                              [] { return runner.engine() ? runner.engine()->time().frameCount : 0LL; });
  web::WebPage::RunFrames([] { return runner.Frame(); }, [] { return runner.Finish(); });
  return 0;
}
#endif
#endif

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (auto code = app::ParseOptions(argc, argv, options)) return *code;

  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
#ifdef SIGXFSZ
  // A file-size limit (ulimit -f) then fails the write with EFBIG, which the settings store
  // and the trace handle as a full disk, instead of killing the game without a word.
  std::signal(SIGXFSZ, SIG_IGN);
#endif

#ifdef __EMSCRIPTEN__
  return RunInPage(options);
#endif
  app::Runner runner(options);
#ifdef TUMBLEKIN_HEADLESS_ONLY
  // A build without the window layer (TUMBLEKIN_WINDOW=OFF): every run is headless.
  if (!options.headless) std::fprintf(stderr, "tumblekin: this build has no window; running headless\n");
  if (!options.screenshot.empty()) {
    std::fprintf(stderr, "tumblekin: --screenshot needs a window, which this build has not\n");
    return 2;
  }
  return runner.Run();
#else
  if (options.headless) return runner.Run();
  if (NoDisplayToShowAWindow(options)) {
    std::fprintf(stderr,
                 "tumblekin: there is no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); "
                 "use --headless to run without a window, or xvfb-run to run in a virtual display\n");
    return 1;
  }

  render::WindowSettings settings;
  settings.gles = options.gles;
  settings.width = options.width;
  settings.height = options.height;
  std::string error;
  auto window = render::GameWindow::Open(settings, error);
  if (!window) {
    std::fprintf(stderr, "tumblekin: %s (use --headless to run without a window)\n", error.c_str());
    return 1;
  }
  auto renderer = render::GameRenderer::Create(*window, error);
  if (!renderer) {
    std::fprintf(stderr, "tumblekin: %s\n", error.c_str());
    return 1;
  }
  WindowedHost host(std::move(window), std::move(renderer), options.screenshot, options.renderScale, runner.script());
  runner.SetHost(&host);
  const int code = runner.Run();
  if (code == 0 && host.screenshotFailed()) return 1;
  return code;
#endif
}
