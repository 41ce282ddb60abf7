#pragma once
// TextInput: the platform's text entry, started while a text field has focus. On a phone
// it shows the soft keyboard; on a desktop it turns key presses into text (and places an
// input method's window near the field). The window layer installs the backend; without
// one (headless) only the state is kept, so tests can see that a field asked for it.
//
// What is typed reaches the game through Input (InputState::QueueText), never from here.

#include "platform/ui/RectTransform.h"

namespace platform {

class TextInputBackend {
 public:
  virtual ~TextInputBackend() = default;
  // area: the field, in screen pixels (origin bottom-left).
  virtual void Start(const Rect& area) = 0;
  virtual void Stop() = 0;
};

class TextInput {
 public:
  TextInput() = delete;

  static void Start(const Rect& area);
  static void Stop();
  static bool active();
  // Not owned; null removes it. The window layer sets it while its window is open.
  static void SetBackend(TextInputBackend* backend);
};

}  // namespace platform
