#include "platform/ui/Button.h"

namespace platform {

void Button::OnPointerClick(PointerEventData& /*eventData*/) { Press(); }

bool Button::Press() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick.Raise();
  return true;
}

}  // namespace platform
