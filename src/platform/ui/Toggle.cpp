#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  // Turning on in a group: the other option goes off before anyone hears of either, so
  // every report sees the final states.
  std::vector<Ref<Toggle>> turnedOff;
  if (on && group_) group_->TurnOthersOff(*this, turnedOff);
  onValueChanged.Raise(on);
  for (const auto& t : turnedOff) {
    if (t && !t->isOn()) t->onValueChanged.Raise(false);
  }
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_.Get() == group) return;
  if (group_) group_->Unregister(*this);
  group_ = group;
  if (!group) return;
  group->Register(*this);
  if (!isOn_) return;
  std::vector<Ref<Toggle>> turnedOff;
  group->TurnOthersOff(*this, turnedOff);
  for (const auto& t : turnedOff) {
    if (t && !t->isOn()) t->onValueChanged.Raise(false);
  }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
  if (!IsInteractable()) return;
  if (isOn_ && group_ && !group_->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  // A toggle loaded from data names its group before the group's object has woken.
  if (group_) group_->Register(*this);
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(*this);
}

}  // namespace platform
