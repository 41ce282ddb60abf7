#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace platform {

void AnimationSystem::Add(Animator* animator) {
  // A component that is enabled again is not added twice and keeps its first place in the order.
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.emplace_back(animator);
}

void AnimationSystem::AddStepped(Component* component, Tick tick) {
  const bool known =
      std::any_of(stepped_.begin(), stepped_.end(), [component](const Stepped& s) { return s.component == component; });
  if (!known) stepped_.push_back({component, tick});
}

void AnimationSystem::Step(float dt) {
  // Dead entries are removed only here, before the walks, so indices stay valid while components
  // tick. One destroyed during a walk stays in the list until the next step, and the null checks
  // below skip it.
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  std::erase_if(stepped_, [](const Stepped& s) { return !s.component; });
  // Index walks: a step may enable further components, which append and run this step.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->isActiveAndEnabled()) a->Tick(dt);
  }
  for (std::size_t i = 0; i < stepped_.size(); ++i) {
    Component* c = stepped_[i].component.Get();
    if (c && c->isActiveAndEnabled()) stepped_[i].tick(*c, dt);
  }
}

}  // namespace platform
