#pragma once
// ToggleGroup: keeps at most one of its toggles on.
//
// Toggles join with Toggle::SetGroup (or the toggle's authored "group" field). When one
// turns on, the group turns the one that was on off (Toggle.h gives the order of the
// reports). allowSwitchOff decides whether a tap on the option that is on turns it off;
// code may always turn an option off, and the group never turns one on by itself, so a
// group of options that all start off stays without a choice until one is made.

#include <vector>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff = false;

  // The toggles of the group, in the order they joined (destroyed ones left out).
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  // The first toggle that is on, or null.
  Toggle* ActiveToggle() const;
  // Turns every toggle off; each that was on reports it when sendCallback is set.
  void SetAllTogglesOff(bool sendCallback = true);

  static void Describe(TypeDescription<ToggleGroup>& type) {
    type.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
  }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(const Toggle& toggle);
  // toggle has just turned on: turns the others off, silently; returns them, so that the
  // toggle can report first and they after it.
  void TurnOthersOff(const Toggle& toggle, std::vector<Ref<Toggle>>& turnedOff);

  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
