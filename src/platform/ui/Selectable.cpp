/*
 * Tracks the press: pointer down sets pressed_ and plays the tap only while the control takes
 * input; up, exit or switching interactable off clears it.
 */
#include "platform/ui/Selectable.h"

#include "platform/runtime/Audio.h"

namespace platform {

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable) pressed_ = false;
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
  pressed_ = IsInteractable();
  if (pressed_) Audio::PlayTap();
}
void Selectable::OnPointerUp(PointerEventData& /*eventData*/) { pressed_ = false; }
void Selectable::OnPointerExit(PointerEventData& /*eventData*/) { pressed_ = false; }

}  // namespace platform
