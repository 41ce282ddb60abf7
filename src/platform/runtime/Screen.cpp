#include "platform/runtime/Screen.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"

namespace platform {

int Screen::width() { return Runtime::Current().screen().width; }
int Screen::height() { return Runtime::Current().screen().height; }
float Screen::dpi() { return Runtime::Current().screen().dpi; }
void Screen::SetSize(int width, int height) {
  auto& s = Runtime::Current().screen();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace platform
