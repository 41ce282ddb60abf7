/*
 * Enters and leaves the physics world as the component is enabled and disabled, and finds the body
 * the collider moves with.
 */
#include "platform/physics/Collider.h"

#include "platform/objects/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

Collider::~Collider() {
  if (entry_ && PhysicsWorld::HasCurrent()) PhysicsWorld::Current().Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  for (const GameObject* go = gameObject(); go; go = go->parent()) {
    // A body outside the world is passed over, and the search goes on to the parents.
    if (auto* body = go->GetComponent<Rigidbody>(); body && body->inWorld()) return body;
  }
  return nullptr;
}

void Collider::OnEnable() { PhysicsWorld::Current().Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Current().Remove(*this); }

}  // namespace platform
