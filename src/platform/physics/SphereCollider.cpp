/*
 * Sizes a sphere collider's shape for a given scale.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape SphereCollider::ShapeFor(Vector3 scale) const {
  const Vector3 s = glm::abs(scale);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  // Radius 0.5 at scale (1, -3, 2) gives 1.5.
  shape.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
  return shape;
}

}  // namespace platform
