#pragma once
// Collider: the base of the shapes that take part in physics (BoxCollider, SphereCollider,
// CapsuleCollider).
//
// A collider is in the physics world while it is enabled and its object is active; it leaves
// the world when it is disabled, deactivated or destroyed. Its fields are plain values read
// at every physics step, so a change (a new size, a trigger flag, a scale tween on the
// object) takes effect at the next step.
//
// A collider moves with the nearest Rigidbody on its object or its parents
// (attachedRigidbody). Without one it is static: it sits where its transform puts it, and
// follows the transform when code moves it. A solid collider of a Rigidbody is part of that
// body's shape; a trigger never is, it follows its transform instead.
//
// Triggers: when a collider starts to overlap a trigger, OnTriggerEnter(other) runs on the
// components of the trigger's object and of the other collider's object (every awake
// component, enabled or not), once, after the physics step. An overlap that lasts raises nothing more; after the two
// part (or one of them leaves the world) a new overlap raises again. A pair is only reported when at least one of the
// two colliders belongs to a Rigidbody (kinematic or dynamic): two static colliders never meet. Layers
// (GameObject::layer) that Physics::IgnoreLayerCollision separates never meet.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderEntry;
}

// The geometry of a collider in world units (scale applied), as the physics world builds it.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vector3 halfExtents{0.5f};  // box
  float radius = 0.5f;        // sphere, capsule
  float height = 2.0f;        // capsule: the whole length, caps included
  int axis = 1;               // capsule: 0 x, 1 y, 2 z

  friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
 public:
  bool isTrigger = false;  // reports overlaps, never pushes anything
  Vector3 center{0.0f};    // in the object's local space

  ~Collider() override;

  // The Rigidbody this collider moves with: the nearest one in the world on its object or its
  // parents; null for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Whether the collider is in the physics world now.
  bool inWorld() const { return entry_ != nullptr; }

  // The shape for an object of the given world (lossy) scale.
  virtual ColliderShape ShapeFor(Vector3 scale) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  // The authored fields every collider shares.
  template <class T>
  static void DescribeCollider(TypeDescription<T>& type) {
    type.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  }

 private:
  friend class PhysicsWorld;
  detail::ColliderEntry* entry_ = nullptr;  // the world's record while in the world
};

}  // namespace platform
