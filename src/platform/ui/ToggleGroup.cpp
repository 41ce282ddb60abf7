/*
 * Membership is a list of references in joining order, and the toggle that is on is found by
 * walking it, so no separate record can go stale. References to destroyed toggles test as null;
 * the walks skip them, and Register and Unregister sweep them out.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> result;
  for (const auto& t : toggles_) {
    if (t) result.push_back(t.Get());
  }
  return result;
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& t : toggles_) {
    if (t && t->isOn()) return t.Get();
  }
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  // The walk uses a copy, since a callback run by SetIsOn may register or unregister toggles and
  // so change toggles_.
  const std::vector<Ref<Toggle>> members = toggles_;
  for (const auto& t : members) {
    if (!t || !t->isOn()) continue;
    if (sendCallback) {
      t->SetIsOn(false);
    } else {
      t->SetIsOnWithoutNotify(false);
    }
  }
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Ref<Toggle>& t) { return t.Get() == &toggle; })) {
    toggles_.emplace_back(&toggle);
  }
}

void ToggleGroup::Unregister(const Toggle& toggle) {
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::TurnOthersOff(const Toggle& toggle, std::vector<Ref<Toggle>>& turnedOff) {
  for (const auto& t : toggles_) {
    if (!t || t.Get() == &toggle || !t->isOn()) continue;
    // Writing the field directly runs no callback, so toggles_ stays unchanged during this walk.
    t->isOn_ = false;
    turnedOff.push_back(t);
  }
}

}  // namespace platform
