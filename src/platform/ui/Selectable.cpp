#include "platform/ui/Selectable.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { pressed_ = false; }
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { pressed_ = false; }

}  // namespace platform
