/*
 * Opens a hidden window, draws engine frames into it through a renderer, and compares pixels of
 * the captured frame with expected colours, reporting both colours on a mismatch.
 */
#include "render/RenderFixture.h"

#include <cstdlib>

#include "platform/objects/Objects.h"
#include "platform/runtime/Screen.h"
#include "support/VirtualDisplay.h"

namespace render_tests {

void RenderFixture::SetUp() {
  if (const std::string why = testing_support::EnsureDisplay(); !why.empty()) GTEST_SKIP() << why;
  engine = std::make_unique<platform::Engine>();
  render::WindowSettings settings;
  settings.gles = GetParam();
  settings.hidden = true;
  settings.paced = false;
  std::string error;
  window = render::GameWindow::Open(settings, error);
  ASSERT_NE(window, nullptr) << error;
  renderer = render::GameRenderer::Create(*window, error);
  ASSERT_NE(renderer, nullptr) << error;
  renderer->SetCaptureFrames(true);
  engine->SetRenderer(renderer.get());
  platform::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
}

void RenderFixture::TearDown() {
  // TearDown also runs after a skipped SetUp, when the engine is still null.
  if (engine) {
    // The engine holds a plain pointer, so it is detached before the renderer is destroyed; the
    // renderer, created on the window, goes before it.
    engine->SetRenderer(nullptr);
    engine->scenes().UnloadAll();
  }
  renderer.reset();
  window.reset();
  engine.reset();
}

Rgb RenderFixture::PixelAt(int x, int y) const {
  // Rows are stored top first: in a 960-row frame, y = 0 reads row 959. Capture must have filled
  // the frame, and x and y must lie inside it.
  const int row = frame.height - 1 - y;
  const std::size_t i =
      (static_cast<std::size_t>(row) * static_cast<std::size_t>(frame.width) + static_cast<std::size_t>(x)) * 4;
  return {frame.rgba[i], frame.rgba[i + 1], frame.rgba[i + 2]};
}

std::string ToString(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance) {
  // The limit is inclusive: at tolerance 3, 103 matches 100 but 104 does not.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ToString(actual) << " is not within " << tolerance << " of "
                                       << ToString(expected);
}

}  // namespace render_tests
