#pragma once
// AnimationSystem: steps the animators, then the other animated components (particle
// systems), at frame step 7.
//
// Owned by the Engine, which makes it current. Components add themselves when they become
// enabled; entries whose component was destroyed are dropped, and disabled or inactive
// ones are skipped. Within each group the order is the order in which they were first
// enabled, so headless runs repeat exactly.

#include <vector>

#include "platform/base/CurrentInstance.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

namespace platform {

class Animator;

class AnimationSystem : public CurrentInstance<AnimationSystem> {
 public:
  void Add(Animator* animator);
  // A component stepped after every animator, with `void Tick(float dt)`. The particle
  // systems live in a layer above this one, so they are known only by that method.
  template <class T>
  void AddAfterAnimators(T* component) {
    AddStepped(component, [](Component& c, float dt) { static_cast<T&>(c).Tick(dt); });
  }
  void Step(float dt);

 private:
  using Tick = void (*)(Component& component, float dt);
  struct Stepped {
    Ref<Component> component;
    Tick tick;
  };
  void AddStepped(Component* component, Tick tick);

  std::vector<Ref<Animator>> animators_;
  std::vector<Stepped> stepped_;
};

}  // namespace platform
