#pragma once
// Rigidbody: makes its object (and the colliders on it and on its children without a body of
// their own) move with physics.
//
// Dynamic (the default): gravity, forces and contacts move the body, and after every physics
// step its pose is written back to the transform. Moving the transform from code teleports
// the body. Kinematic: the body follows its transform (moved by code or animation) and pushes
// dynamic bodies out of its way; forces do nothing to it.
//
// The body is in the world while its object is active; it leaves it when the object is
// deactivated or the component destroyed, and its colliders become static. The fields are
// read at every physics step and by the calls below, so `isKinematic = false` followed by an
// impulse works at once. The centre of mass is the volume-weighted centre of its solid
// colliders.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class PhysicsWorld;
namespace detail {
struct BodyEntry;
}

enum class ForceMode {
  Force,    // continuous: newtons, applied over the next physics step
  Impulse,  // instant: a change of momentum, applied now
};

class Rigidbody : public Component {
 public:
  float mass = 1.0f;         // kilograms; dynamic bodies use at least 0.0001
  bool isKinematic = false;  // follows its transform instead of being simulated
  bool useGravity = true;

  ~Rigidbody() override;

  // Does nothing on a kinematic body or one that is not in the world.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

  // World units per second. A kinematic body reports the velocity of its last move.
  Vector3 velocity() const;
  void SetVelocity(Vector3 velocity);
  // Radians per second about the world axes.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 velocity);

  // Whether the body is in the physics world now.
  bool inWorld() const { return entry_ != nullptr; }
  // A dynamic body at rest that physics has put to sleep; forces and contacts wake it.
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeDescription<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity);
  }

 private:
  friend class PhysicsWorld;
  detail::BodyEntry* entry_ = nullptr;  // the world's record while in the world
  // Kept while the body is out of the world, so that a body rebuilt or re-enabled goes on.
  Vector3 velocity_{0.0f};
  Vector3 angularVelocity_{0.0f};
};

}  // namespace platform
