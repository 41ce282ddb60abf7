/*
 * Forwards to the current PhysicsWorld while entry_ is set; without it, velocities are kept in the
 * fields here and forces are dropped.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

Rigidbody::~Rigidbody() {
  // A body can be destroyed when it is out of the world or when no world exists, so both are
  // checked first.
  if (entry_ && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Remove(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Current().Remove(*this); }

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (entry_) PhysicsWorld::Current().AddForce(*this, force, mode);
}

Vector3 Rigidbody::velocity() const { return entry_ ? PhysicsWorld::Current().Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(Vector3 velocity) {
  // Stored even without an entry: SetVelocity of (0, 5, 0) before OnEnable makes velocity() return
  // (0, 5, 0).
  velocity_ = velocity;
  if (entry_) PhysicsWorld::Current().SetVelocity(*this, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
  return entry_ ? PhysicsWorld::Current().AngularVelocity(*this) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
  angularVelocity_ = velocity;
  if (entry_) PhysicsWorld::Current().SetAngularVelocity(*this, velocity);
}

// False also means out of the world.
bool Rigidbody::IsSleeping() const { return entry_ && PhysicsWorld::Current().IsSleeping(*this); }

}  // namespace platform
