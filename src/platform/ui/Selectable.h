#pragma once
// Selectable: the base of the interactive controls (Button, Toggle, Slider, InputField,
// ColorPicker). It keeps whether the control takes input (interactable) and whether a
// pointer is pressing it right now, which the drawing shows.
//
// The pointer hooks are virtual so that derived controls add to them (a button that
// repeats while held); an override calls the base first. A press ends on pointer up, on
// the pointer leaving the control's object, or when another element (a scroll view
// around it) takes the drag: the UI event system then sends the up at once.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace platform {

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, active and enabled: whether pointer input changes the control.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }
  // A pointer went down on the control and has not been lifted, left it or been taken by
  // a drag elsewhere.
  bool isPressed() const { return pressed_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnDisable() override { pressed_ = false; }

  template <class T>
  static void DescribeSelectable(TypeDescription<T>& type) {
    type.Property("interactable", &Selectable::SetInteractable);
  }

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace platform
