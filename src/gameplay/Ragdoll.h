#pragma once
// Ragdoll: switches the figure's bodies between animated (kinematic, animator on) and
// simulated (physics, animator off).
//
// SetActive(true) hands the figure to physics: the animator is disabled, then every body
// in list order stops being kinematic and keeps the velocity of its animated move, so the
// figure tumbles on with its momentum instead of dropping dead on the spot. That velocity is
// the body's mean over the last VELOCITY_WINDOW seconds of whole frames (or all the frames
// kept, when fewer), taken from where the body was at the end of each frame: the animation
// moves a body once a frame while physics steps several times, so the last step's move
// alone would be the whole frame's (a slow frame would fling the figure) or nothing. Before
// two frames have been seen, the body's own velocity is taken.
// SetActive(false) enables the animator and makes every body kinematic where it lies.
// Each call writes the trace event `ragdoll` (active).
//
// "Explode", "FindRigidbodies" and "DeactivateRagdoll" are authoring commands, offered as
// invokable methods (scripts: {"invoke":"Ragdoll.Explode"}); no game code calls them.

#include <array>
#include <cstddef>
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

  // The span the animated velocity is averaged over, and how many frames are kept for it.
  static constexpr double VELOCITY_WINDOW = 0.25;
  static constexpr std::size_t KEPT_FRAMES = 64;

  void SetActive(bool active);
  // Keeps where every body is at the end of the frame, while the ragdoll is off.
  void LateUpdate() override;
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

  // The bodies' animated velocity: the mean over the kept frames (see above); false when
  // fewer than two frames are kept.
  bool AnimatedVelocities(std::vector<platform::Vector3>& velocities) const;

  bool active_ = false;
  // A ring of the last KEPT_FRAMES frames: the game time at each frame's end and every
  // body's position then (KEPT_FRAMES rows of rigidbodies.size()).
  std::array<double, KEPT_FRAMES> frameEnds_{};
  std::vector<platform::Vector3> positions_;
  std::size_t keptFrames_ = 0;
  std::size_t newestFrame_ = 0;
};
