/*
 * Turns colliders into line segments for drawing. Collect finds the colliders that are in the
 * world and passes each to Outline, which takes the scaled shape and the pose from the transform
 * and builds straight edges itself and curves through Arc. Segments are only ever appended, so a
 * caller that reuses its vector must clear it first.
 */
#include "platform/graphics/ColliderOutlines.h"

#include <cmath>

#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/physics/Collider.h"

namespace platform {

namespace {

// Segments of the arc centre + (u cos a + v sin a) * radius for a from `from` to `to` radians.
void Arc(Vector3 centre, Vector3 u, Vector3 v, float radius, float from, float to, int segments,
         std::vector<LineSegment>& out) {
  Vector3 previous = centre + u * (radius * std::cos(from)) + v * (radius * std::sin(from));
  for (int i = 1; i <= segments; ++i) {
    // Worked out from i rather than by adding a step each time, so rounding errors do not pile up
    // along the arc.
    const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
    const Vector3 next = centre + u * (radius * std::cos(a)) + v * (radius * std::sin(a));
    out.push_back({previous, next});
    previous = next;
  }
}

constexpr float PI = 3.14159265358979f;

}  // namespace

int ColliderOutlines::Collect(std::vector<LineSegment>& out) const {
  int count = 0;
  for (const Collider* collider : FindObjectsOfType<Collider>()) {
    if (!collider->inWorld()) continue;
    Outline(*collider, out);
    ++count;
  }
  return count;
}

void ColliderOutlines::Outline(const Collider& collider, std::vector<LineSegment>& out) {
  const Transform* t = collider.transform();
  // The scale goes in here, so the axes below carry rotation only.
  const ColliderShape shape = collider.ShapeFor(t->lossyScale());
  const Vector3 centre = t->TransformPoint(collider.center);
  const Quaternion rotation = t->rotation();
  const Vector3 axes[3] = {rotation * Vector3(1, 0, 0), rotation * Vector3(0, 1, 0), rotation * Vector3(0, 0, 1)};
  switch (shape.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 h[3] = {axes[0] * shape.halfExtents.x, axes[1] * shape.halfExtents.y,
                            axes[2] * shape.halfExtents.z};
      // Each edge runs along one axis, at one of the four corners of the other two.
      for (int along = 0; along < 3; ++along) {
        // For along = 0 these are the y and z half extents: four corners, each with an edge along
        // x, and 4 x 3 = 12 edges.
        const Vector3& a = h[(along + 1) % 3];
        const Vector3& b = h[(along + 2) % 3];
        for (const Vector3 corner : {a + b, a - b, -a + b, -a - b}) {
          out.push_back({centre + corner - h[along], centre + corner + h[along]});
        }
      }
      break;
    }
    case ColliderShape::Kind::Sphere:
      for (int plane = 0; plane < 3; ++plane) {
        Arc(centre, axes[plane], axes[(plane + 1) % 3], shape.radius, 0.0f, 2.0f * PI, CIRCLE_SEGMENTS, out);
      }
      break;
    case ColliderShape::Kind::Capsule: {
      const Vector3 a = axes[shape.axis];
      const Vector3 u = axes[(shape.axis + 1) % 3];
      const Vector3 v = axes[(shape.axis + 2) % 3];
      // Half the straight part: height 2 and radius 0.5 give 0.5. A height below the diameter
      // would make it negative, hence the floor at 0.
      const float half = std::max(0.0f, shape.height * 0.5f - shape.radius);
      const float r = shape.radius;
      for (const float end : {half, -half}) {
        const Vector3 c = centre + a * end;
        Arc(c, u, v, r, 0.0f, 2.0f * PI, CIRCLE_SEGMENTS, out);
        // Half circles over the cap, bulging away from the middle.
        const Vector3 away = end >= 0.0f ? a : -a;
        // From +u over the tip at PI / 2 to -u; half the segments keep the full circle's 15 degree
        // step.
        Arc(c, u, away, r, 0.0f, PI, CIRCLE_SEGMENTS / 2, out);
        Arc(c, v, away, r, 0.0f, PI, CIRCLE_SEGMENTS / 2, out);
      }
      for (const Vector3 side : {u * r, -u * r, v * r, -v * r}) {
        out.push_back({centre + a * half + side, centre - a * half + side});
      }
      break;
    }
  }
}

}  // namespace platform
