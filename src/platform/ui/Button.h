#pragma once
// Button: raises onClick when clicked while interactable.
//
// A click comes from the UI event system (pointer down and up on the button) or from
// Press(), which scripts and tests use; both go through the same check, so a
// non-interactable button ignores either. The button's graphic (an Image or Text on the
// same object or a child) is what the pointer hits. The pointer down, up and exit hooks
// of Selectable are virtual, so that a derived button can repeat while held.

#include "platform/base/Event.h"
#include "platform/ui/Selectable.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;

  // Clicks the button as code does: plays the tap and raises onClick if it is
  // interactable, active and enabled. Returns whether it did.
  bool Press();

  // From the UI event system: pointer down and up on the button.
  void OnPointerClick(PointerEventData& eventData) override;

  static void Describe(TypeDescription<Button>& type) { DescribeSelectable(type); }

 private:
  bool Click();  // Press without the tap, which the finger's down played
};

}  // namespace platform
