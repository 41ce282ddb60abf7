#include "platform/ui/TextInput.h"

namespace platform {

namespace {
// Process-wide, as the platform's text entry is: one window, one keyboard.
TextInputBackend* backend = nullptr;
bool started = false;
}  // namespace

void TextInput::Start(const Rect& area) {
  started = true;
  if (backend) backend->Start(area);
}

void TextInput::Stop() {
  if (!started) return;
  started = false;
  if (backend) backend->Stop();
}

bool TextInput::active() { return started; }

void TextInput::SetBackend(TextInputBackend* newBackend) {
  if (backend && started) backend->Stop();
  backend = newBackend;
  started = false;
}

}  // namespace platform
