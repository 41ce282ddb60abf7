#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"

namespace platform {

Vector3 Physics::gravity() { return Engine::Current().physics().gravity(); }
void Physics::SetGravity(Vector3 gravity) { Engine::Current().physics().SetGravity(gravity); }
void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  Engine::Current().physics().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
  return Engine::Current().physics().GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace platform
