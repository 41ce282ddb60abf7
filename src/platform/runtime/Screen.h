#pragma once
// Screen: the size of the drawing surface in pixels (headless: 540x960 unless --size), its
// pixel density (dots per inch: headless 160 unless --dpi; in a window the display's) and
// its safe area: the pixels at each edge kept clear of a notch or a system bar
// (--safe-area T,R,B,L; none unless given).

namespace platform {

struct SafeAreaInsets {
  int top = 0;
  int right = 0;
  int bottom = 0;
  int left = 0;
  friend bool operator==(const SafeAreaInsets&, const SafeAreaInsets&) = default;
};

struct ScreenState {
  int width = 540;
  int height = 960;
  float dpi = 160.0f;
  SafeAreaInsets safeArea;
};

class Screen {
 public:
  Screen() = delete;
  static int width();
  static int height();
  static float dpi();
  static SafeAreaInsets safeArea();
  // Pixels of the screen for a length in millimetres.
  static float MillimetresToPixels(float mm) { return mm / 25.4f * dpi(); }
  // Called by the window layer when the drawable size changes, and by tests.
  static void SetSize(int width, int height);
  // A positive density; anything else is ignored.
  static void SetDpi(float dpi);
  // Negative insets count as 0.
  static void SetSafeArea(SafeAreaInsets insets);
};

}  // namespace platform
