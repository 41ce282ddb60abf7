#include "platform/ui/Button.h"

#include "platform/runtime/Audio.h"

namespace platform {

// The pointer's down already played the tap.
void Button::OnPointerClick(PointerEventData& /*eventData*/) { Click(); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  Audio::PlayTap();
  onClick.Raise();
  return true;
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

}  // namespace platform
