#pragma once
// CapsuleCollider: a capsule along one local axis (`direction`: 0 x, 1 y, 2 z) around
// `center`. `height` is the whole length, both caps included; a height below twice the
// radius gives a sphere. The radius scales with the larger of the two other axes.

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // local units
  float height = 2.0f;  // local units, caps included
  int direction = 1;    // axis of the capsule: 0 x, 1 y, 2 z

  ColliderShape ShapeFor(Vector3 scale) const override;

  static void Describe(TypeDescription<CapsuleCollider>& type) {
    DescribeCollider(type);
    type.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
  }
};

}  // namespace platform
