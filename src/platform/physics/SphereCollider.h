#pragma once
// SphereCollider: a sphere of `radius` (local units) around `center`. A non-uniform scale
// keeps it round, using the largest axis.

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // local units

  ColliderShape ShapeFor(Vector3 scale) const override;

  static void Describe(TypeDescription<SphereCollider>& type) {
    DescribeCollider(type);
    type.Field("radius", &SphereCollider::radius);
  }
};

}  // namespace platform
