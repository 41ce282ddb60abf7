/*
 * Forwards each call to the current PhysicsWorld, which holds the settings, so one must exist.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace platform {

Vector3 Physics::gravity() { return PhysicsWorld::Current().gravity(); }
void Physics::SetGravity(Vector3 gravity) { PhysicsWorld::Current().SetGravity(gravity); }
// The order of the layers does not matter; indices out of range change nothing.
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  PhysicsWorld::Current().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld::Current().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace platform
