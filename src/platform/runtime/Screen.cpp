#include "platform/runtime/Screen.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace platform {

int Screen::width() { return Engine::Current().screen().width; }
int Screen::height() { return Engine::Current().screen().height; }
float Screen::dpi() { return Engine::Current().screen().dpi; }
void Screen::SetSize(int width, int height) {
  auto& s = Engine::Current().screen();
  s.width = std::max(1, width);
  s.height = std::max(1, height);
}

}  // namespace platform
