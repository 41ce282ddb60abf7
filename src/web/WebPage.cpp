#include "web/WebPage.h"

#include <memory>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Haptics.h"
#include "platform/runtime/Trace.h"
#include "web/PageGlue.h"
#include "web/WebClipboard.h"
#include "web/WebHaptics.h"

namespace web {

namespace {

WebPage::StepHandler stepHandler;
WebPage::FrameCounter frameCounter;
std::function<bool()> frameFunction;
std::function<int()> endedFunction;
bool running = false;

void Tick() {
  if (!running) return;
  if (frameFunction()) return;
  running = false;
  emscripten_cancel_main_loop();
  WebPage::RunEnded(endedFunction());
}

}  // namespace

bool WebPage::CanvasSize(int& width, int& height) {
  double w = 0.0, h = 0.0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1.0 || h < 1.0) {
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

void WebPage::Attach(platform::Engine& engine) {
  platform::Clipboard::SetBackend(std::make_unique<WebClipboard>());
  platform::Haptics::SetBackend(std::make_unique<WebHaptics>());
  // The page keeps every line, whether or not --trace writes them to a file too.
  engine.trace().AddListener([](std::string_view, const std::string& line) { tumblekin_page_trace(line.c_str()); });
}

void WebPage::SetAutomation(StepHandler step, FrameCounter frame) {
  stepHandler = std::move(step);
  frameCounter = std::move(frame);
}

void WebPage::RunFrames(std::function<bool()> frame, std::function<int()> ended) {
  frameFunction = std::move(frame);
  endedFunction = std::move(ended);
  running = true;
  // 0: at the browser's animation frames; false: return now, without unwinding the caller.
  emscripten_set_main_loop(Tick, 0, false);
}

void WebPage::Download(const std::string& name, const std::string& bytes) {
  tumblekin_page_download(name.c_str(), bytes.data(), bytes.size());
}

void WebPage::RunEnded(int code) { tumblekin_page_run_ended(code); }

}  // namespace web

extern "C" {

// window.tumblekin.step(TEXT): "" when the steps were queued, otherwise what is wrong.
EMSCRIPTEN_KEEPALIVE const char* tumblekin_step(const char* text) {
  static std::string error;
  if (!web::running || !web::stepHandler) {
    error = "the game is not running";
  } else {
    error = web::stepHandler(text ? text : "");
  }
  if (!error.empty()) platform::Log::Error("step: {}", error);
  return error.c_str();
}

// window.tumblekin.frame
EMSCRIPTEN_KEEPALIVE double tumblekin_frame() {
  return web::frameCounter ? static_cast<double>(web::frameCounter()) : 0.0;
}

// One frame now, outside the animation frames (which a hidden page does not get): the page
// calls it when it is hidden, so that the game sees its pause at once.
EMSCRIPTEN_KEEPALIVE void tumblekin_pump() { web::Tick(); }

}  // extern "C"
