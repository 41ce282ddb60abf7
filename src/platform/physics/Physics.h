#pragma once
// Physics: the settings of the current engine's physics world (see PhysicsWorld).

#include "platform/base/Math.h"

namespace platform {

class Physics {
 public:
  Physics() = delete;

  static Vector3 gravity();  // default (0, -9.81, 0)
  static void SetGravity(Vector3 gravity);
  // Objects on these two layers (indices, see LayerMask) pass through each other and never
  // report trigger overlaps. Every pair of layers meets by default.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace platform
