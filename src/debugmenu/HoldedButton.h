#pragma once
// HoldedButton: a button that, while pressed, fires its click event once per frame, whether or
// not it is interactable. A press sets Holded; pointer up or the pointer leaving the button
// clears it (leaving and coming back while still pressed does not resume). The ordinary click
// still fires on release over the button, once more. A button hidden or disabled under the
// finger (its page closed or changed) never hears that finger again, so it lets go at once
// (OnDisable); shown again it stays still until pressed anew.

#include "platform/ui/Button.h"

class HoldedButton : public platform::Button {
 public:
  bool Holded() const { return holded; }
  void SetHolded(bool value) { holded = value; }

  void OnPointerDown(platform::PointerEventData& eventData) override;
  void OnPointerUp(platform::PointerEventData& eventData) override;
  void OnPointerExit(platform::PointerEventData& eventData) override;
  void OnDisable() override;
  void Update() override;

  static void Describe(platform::TypeDescription<HoldedButton>& type) {
    type.Property("interactable", &platform::Button::SetInteractable);
  }

 private:
  bool holded = false;
};
