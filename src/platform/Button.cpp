/*
 * Raises onClick only while interactable, active and enabled; otherwise returns false.
 */
#include "platform/Button.h"

namespace platform {

bool Button::Press() {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  onClick.Raise();
  return true;
}

}  // namespace platform
