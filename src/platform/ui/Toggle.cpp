#include "platform/ui/Toggle.h"

#include <algorithm>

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

Rect Toggle::markRect() const {
  const auto* rt = dynamic_cast<const RectTransform*>(transform());
  if (!rt || style == Style::None) return {};
  const Rect r = rt->screenRect();
  const float h = r.height * markSize;
  const float y = r.y + (r.height - h) * 0.5f;
  if (style == Style::Switch) {
    const float w = std::min(r.width, h * 1.75f);
    return {r.x + r.width - w, y, w, h};
  }
  return {r.x, y, std::min(r.width, h), h};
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
