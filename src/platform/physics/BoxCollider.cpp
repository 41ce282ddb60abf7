/*
 * Turns local edge lengths and a world scale into half extents; mirrored (negative) scales count
 * as positive.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

namespace platform {

ColliderShape BoxCollider::ShapeFor(Vector3 scale) const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.halfExtents = glm::abs(size * scale) * 0.5f;
  return shape;
}

}  // namespace platform
