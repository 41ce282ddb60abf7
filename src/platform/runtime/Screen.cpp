/*
 * Answers screen queries from the current Runtime's ScreenState and clamps or rejects out-of-range
 * values as they are set. These calls therefore need a current Runtime.
 */
#include "platform/runtime/Screen.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace platform {

int Screen::width() { return Runtime::Current().screen().width; }
int Screen::height() { return Runtime::Current().screen().height; }
float Screen::dpi() { return Runtime::Current().screen().dpi; }
SafeAreaInsets Screen::safeArea() { return Runtime::Current().screen().safeArea; }
void Screen::SetDpi(float dpi) {
  // NaN fails both comparisons and infinity fails the second; the old density then stays.
  if (dpi > 0.0f && dpi < 1e6f) Runtime::Current().screen().dpi = dpi;
}
void Screen::SetSafeArea(SafeAreaInsets insets) {
  Runtime::Current().screen().safeArea = {std::max(0, insets.top), std::max(0, insets.right),
                                          std::max(0, insets.bottom), std::max(0, insets.left)};
}
void Screen::SetSize(int width, int height) {
  auto& s = Runtime::Current().screen();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace platform
