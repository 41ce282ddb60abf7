#pragma once
// BoxCollider: a box of `size` (local units) around `center`, scaled with its object.

#include "platform/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vector3 size{1.0f};  // edge lengths in local units

  ColliderShape Describe(Vector3 scale) const override;
};

}  // namespace platform
