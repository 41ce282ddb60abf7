#include "platform/physics/Rigidbody.h"

#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Rigidbody::~Rigidbody() {
  if (entry_ && Engine::HasCurrent()) Engine::Current().physics().Remove(*this);
}

void Rigidbody::OnEnable() { Engine::Current().physics().Add(*this); }

void Rigidbody::OnDisable() { Engine::Current().physics().Remove(*this); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (entry_) Engine::Current().physics().AddForce(*this, force, mode);
}

Vector3 Rigidbody::velocity() const {
  return entry_ ? Engine::Current().physics().Velocity(*this) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
  velocity_ = velocity;
  if (entry_) Engine::Current().physics().SetVelocity(*this, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
  return entry_ ? Engine::Current().physics().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  angularVelocity_ = velocity;
  if (entry_) Engine::Current().physics().SetAngularVelocity(*this, velocity);
}

bool Rigidbody::IsSleeping() const { return entry_ && Engine::Current().physics().IsSleeping(*this); }

}  // namespace platform
