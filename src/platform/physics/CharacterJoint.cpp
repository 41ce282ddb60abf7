#include "platform/physics/CharacterJoint.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

CharacterJoint::~CharacterJoint() {
  if (entry_ && Engine::HasCurrent()) Engine::Current().physics().Remove(*this);
}

bool CharacterJoint::IsConnected() const { return entry_ && Engine::Current().physics().IsConnected(*this); }

void CharacterJoint::OnEnable() { Engine::Current().physics().Add(*this); }

void CharacterJoint::OnDisable() { Engine::Current().physics().Remove(*this); }

void CharacterJoint::Describe(TypeDescription<CharacterJoint>& type) {
  type.Field("connectedBody", &CharacterJoint::connectedBody)
      .Field("anchor", &CharacterJoint::anchor)
      .Field("axis", &CharacterJoint::axis)
      .Field("swingLimit", &CharacterJoint::swingLimit)
      .Field("twistLimit", &CharacterJoint::twistLimit);
}

}  // namespace platform
