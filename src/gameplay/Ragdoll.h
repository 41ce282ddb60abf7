#pragma once
// Ragdoll: switches the figure's bodies between animated (kinematic, animator on) and
// simulated (physics, animator off).
//
// SetActive(true) hands the figure to physics: the animator is disabled, then every body
// in list order stops being kinematic and keeps the velocity its animated move last had,
// so the figure tumbles on with its momentum instead of dropping dead on the spot.
// SetActive(false) enables the animator and makes every body kinematic where it lies.
// Each call writes the trace event `ragdoll` (active).
//
// "Explode", "FindRigidbodies" and "DeactivateRagdoll" are authoring commands, offered as
// invokable methods (scripts: {"invoke":"Ragdoll.Explode"}); no game code calls them.

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/physics/Rigidbody.h"

class Ragdoll : public platform::Component {
 public:
  std::vector<platform::Ref<platform::Rigidbody>> rigidbodies;  // set in the scene or by FindRbs
  platform::Ref<platform::Animator> animator;                   // drives the figure while the ragdoll is off

  void SetActive(bool active);
  // Whether the bodies are simulated (the last SetActive).
  bool IsActive() const { return active_; }
  // SetActive(true), then an impulse of a random point inside the unit sphere on every body.
  void Explode();
  // rigidbodies = every Rigidbody on this object and its active descendants, hierarchy order.
  void FindRbs();

  static void Describe(platform::TypeDescription<Ragdoll>& type) {
    type.Field("rigidbodies", &Ragdoll::rigidbodies)
        .Required("animator", &Ragdoll::animator)
        .Invokable<&Ragdoll::Explode>("Explode")
        .Invokable<&Ragdoll::FindRbs>("FindRigidbodies")
        .Invokable<&Ragdoll::Deactivate>("DeactivateRagdoll");
  }

 private:
  // SetActive(false), then every body's object goes to the layer "Default".
  void Deactivate();

  bool active_ = false;
};
