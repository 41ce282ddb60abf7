/*
 * Turns a press into a flag that Update polls to raise onClick each frame; every override lets
 * Button handle the event before changing the flag.
 */
#include "debugmenu/HoldedButton.h"

void HoldedButton::OnPointerDown(platform::PointerEventData& eventData) {
  Button::OnPointerDown(eventData);
  holded = true;
}

void HoldedButton::OnPointerUp(platform::PointerEventData& eventData) {
  Button::OnPointerUp(eventData);
  holded = false;
}

void HoldedButton::OnPointerExit(platform::PointerEventData& eventData) {
  Button::OnPointerExit(eventData);
  holded = false;
}

void HoldedButton::OnDisable() {
  Button::OnDisable();
  holded = false;
}

void HoldedButton::Update() {
  if (holded) onClick.Raise();
}
