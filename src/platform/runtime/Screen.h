#pragma once
// Screen: the size of the drawing surface in pixels (headless: 540x960 unless --size).

namespace platform {

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
};

class Screen {
 public:
  Screen() = delete;
  static int width();
  static int height();
  static float dpi();
  // Called by the window layer when the drawable size changes, and by tests.
  static void SetSize(int width, int height);
};

}  // namespace platform
