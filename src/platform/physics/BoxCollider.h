#pragma once
// BoxCollider: a box of `size` (local units) around `center`, scaled with its object.

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};  // edge lengths in local units

  ColliderShape ShapeFor(Vector3 scale) const override;

  static void Describe(TypeDescription<BoxCollider>& type) {
    DescribeCollider(type);
    type.Field("size", &BoxCollider::size);
  }
};

}  // namespace platform
