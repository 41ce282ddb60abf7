#pragma once
// ColliderOutlines: while one is active and enabled, render/ draws the outline of every
// collider in the physics world over the scene (a tester's view of what can touch what).
//
// The outlines are world-space line segments built afresh from the colliders' fields and
// transforms at every call, so they follow moving bodies, tweens and new sizes:
//   box      its 12 edges
//   sphere   three great circles, one in each of its local planes
//   capsule  a circle at each end of its straight part, four lines joining them and two
//            half circles over each cap
// Triggers are outlined as well as solid colliders.

#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class Collider;

struct LineSegment {
  Vector3 from{0.0f};
  Vector3 to{0.0f};
};

class ColliderOutlines : public Component {
 public:
  static constexpr int CIRCLE_SEGMENTS = 24;

  Color color{0.15f, 1.0f, 0.35f, 1.0f};  // the lines' colour
  float width = 2.0f;                     // line width, pixels

  // Appends the outline of every collider in the world now; returns how many colliders.
  int Collect(std::vector<LineSegment>& out) const;
  // Appends the outline of one collider as the world would build it now.
  static void Outline(const Collider& collider, std::vector<LineSegment>& out);

  static void Describe(TypeDescription<ColliderOutlines>& type) {
    type.Field("color", &ColliderOutlines::color).Field("width", &ColliderOutlines::width);
  }
};

}  // namespace platform
