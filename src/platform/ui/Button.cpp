#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

bool Button::Press() {
  if (!IsInteractable()) return false;
  onClick.Raise();
  return true;
}

}  // namespace platform
