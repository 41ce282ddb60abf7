#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/graphics/ParticleSystem.h"

namespace platform {

void AnimationSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.emplace_back(animator);
}

void AnimationSystem::Add(ParticleSystem* particles) {
  if (std::find(particles_.begin(), particles_.end(), particles) == particles_.end()) {
    particles_.emplace_back(particles);
  }
}

void AnimationSystem::Step(float dt) {
  std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
  std::erase_if(particles_, [](const Ref<ParticleSystem>& p) { return !p; });
  // Index walks: a step may enable further components, which append and run this step.
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].Get();
    if (a && a->isActiveAndEnabled()) a->Tick(dt);
  }
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i].Get();
    if (p && p->isActiveAndEnabled()) p->Tick(dt);
  }
}

}  // namespace platform
