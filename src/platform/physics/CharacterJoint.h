#pragma once
// CharacterJoint: a ball-and-socket joint with limits, for ragdoll limbs. It ties the
// Rigidbody on its own object to connectedBody (or, with none set, to a fixed point of the
// world) at `anchor`.
//
// The joint's rest pose is the pose of the two bodies when it is first made (when both are
// in the world); it is kept while the bodies are rebuilt (a limb switched between kinematic
// and dynamic, say) and taken again only after the joint is disabled and enabled. The two
// bodies do not collide with each other. The joint is in the world while it is enabled and
// active; a connectedBody that is destroyed ends it. Fields are read at every physics step.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

namespace platform {

class Rigidbody;
namespace detail {
struct JointEntry;
}

class CharacterJoint : public Component {
 public:
  Ref<Rigidbody> connectedBody;    // the body this one hangs from; unset: the world
  Vector3 anchor{0.0f};            // in this object's local space
  Vector3 axis{1.0f, 0.0f, 0.0f};  // the twist axis, in this object's local space
  float swingLimit = 45.0f;        // degrees the axis may swing away from its rest direction
  float twistLimit = 30.0f;        // degrees it may twist about itself, either way

  ~CharacterJoint() override;

  // Whether the joint holds its two bodies now.
  bool IsConnected() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeDescription<CharacterJoint>& type);

 private:
  friend class PhysicsWorld;
  detail::JointEntry* entry_ = nullptr;
};

}  // namespace platform
