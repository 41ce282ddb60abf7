#pragma once
// AnimationSystem: steps the animators and particle systems at frame step 7.
//
// Components add themselves when they become enabled; entries whose component was
// destroyed are dropped, and disabled or inactive ones are skipped. Order is the order in
// which they were first enabled, so headless runs repeat exactly.

#include <vector>

#include "platform/objects/Ref.h"

namespace platform {

class Animator;
class ParticleSystem;

class AnimationSystem {
 public:
  void Add(Animator* animator);
  void Add(ParticleSystem* particles);
  void Step(float dt);

 private:
  std::vector<Ref<Animator>> animators_;
  std::vector<Ref<ParticleSystem>> particles_;
};

}  // namespace platform
