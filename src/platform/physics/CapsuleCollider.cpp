/*
 * Scales the capsule's radius and length separately, so that its caps stay round under uneven
 * scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace platform {

ColliderShape CapsuleCollider::ShapeFor(Vector3 scale) const {
  const Vector3 s = glm::abs(scale);
  // Also keeps s[axis] below within the vector's three components.
  const int axis = std::clamp(direction, 0, 2);
  const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.axis = axis;
  shape.radius = std::abs(radius) * across;
  // With radius 0.5, height 2 and scale (3, 1, 1) along y, the radius becomes 1.5 and the height
  // 3, not 2.
  shape.height = std::max(std::abs(height) * s[axis], 2.0f * shape.radius);
  return shape;
}

}  // namespace platform
