#pragma once
// RenderFixture: an engine with a hidden 540x960 window and its renderer, once with
// OpenGL 3.3 core and once with OpenGL ES 3.0 (the test parameter), capturing every frame.
// Skips where no display can be had.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/Color.h"
#include "render/GameRenderer.h"
#include "render/GameWindow.h"
#include "support/EngineTest.h"

namespace render_tests {

struct Rgb {
  int r, g, b;
};

class RenderFixture : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Draws one frame (a whole engine frame: the renderer runs at step 9).
  void Frame() { engine->Step(); }
  // The pixel at x, y of the last frame, in screen pixels from the bottom-left.
  Rgb PixelAt(int x, int y) const;
  int width() const { return frame.width; }
  int height() const { return frame.height; }
  // Reads the last frame into `frame` (PixelAt reads from there).
  void Capture() { frame = renderer->ReadLastFrame(); }

  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<render::GameWindow> window;
  std::unique_ptr<render::GameRenderer> renderer;
  render::Pixels frame;
};

// A colour as the 8-bit target stores it.
inline Rgb Bytes(platform::Color c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b)};
}

std::string ToString(Rgb c);
// Within `tolerance` on every channel.
::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3);

inline std::string ApiName(const ::testing::TestParamInfo<bool>& info) { return info.param ? "GLES" : "GL"; }

}  // namespace render_tests
