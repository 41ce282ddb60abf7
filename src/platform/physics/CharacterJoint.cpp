/*
 * Ties the joint's membership of the physics world to its enabled state; the world sets entry_ on
 * Add and clears it on Remove.
 */
#include "platform/physics/CharacterJoint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

CharacterJoint::~CharacterJoint() {
  // The world may be gone before the joint is.
  if (entry_ && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Remove(*this);
}

// The world settles pending changes before it answers, so this can rebuild bodies and constraints.
bool CharacterJoint::IsConnected() const { return entry_ && PhysicsWorld::Current().IsConnected(*this); }

void CharacterJoint::OnEnable() { PhysicsWorld::Current().Add(*this); }

void CharacterJoint::OnDisable() { PhysicsWorld::Current().Remove(*this); }

void CharacterJoint::Describe(TypeDescription<CharacterJoint>& type) {
  type.Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("axis", &CharacterJoint::axis)
      .Field("swingLimit", &CharacterJoint::swingLimit)
      .Field("twistLimit", &CharacterJoint::twistLimit);
}

}  // namespace platform
