// ColliderOutlines: the segments that "Show Colliders" draws, checked against each shape's
// geometry worked out by hand: a box's corners and edge lengths, points on a sphere, points
// at the radius from a capsule's axis.

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/graphics/ColliderOutlines.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

using platform::ColliderOutlines;
using platform::GameObject;
using platform::LineSegment;
using platform::Vector3;

namespace {

// Checks the line segments that outline box, sphere and capsule colliders, and which colliders of
// a scene get outlined at all. OutlineOf gathers the segments of a single collider, and the
// geometry tests measure them against corners and distances worked out by hand. The last test uses
// the same helper as its yardstick for what Collect gathers from the whole world.
class ColliderOutlinesTest : public testing_support::EngineTest {
 protected:
  std::vector<LineSegment> OutlineOf(const platform::Collider& c) {
    std::vector<LineSegment> out;
    ColliderOutlines::Outline(c, out);
    return out;
  }
};

// Turned corners carry rounding error, so points within 1e-4 units count as equal.
bool Near(Vector3 a, Vector3 b) { return glm::length(a - b) < 1e-4f; }

TEST_F(ColliderOutlinesTest, ABoxHasItsTwelveEdgesAtItsTurnedCorners) {
  auto* o = GameObject::Create("Box");
  o->transform()->SetPosition({1, 2, 3});
  o->transform()->SetEulerAngles({0, 90, 0});  // local x points to world -z, local z to world +x
  auto* box = o->AddComponent<platform::BoxCollider>();
  box->size = {2, 4, 6};
  const auto edges = OutlineOf(*box);
  ASSERT_EQ(edges.size(), 12u);
  // The quarter turn swaps the half sizes along x and z: size (2, 4, 6) has halves (1, 2, 3),
  // which reach 3 along world x, 2 along y and 1 along z.
  std::vector<Vector3> corners;
  for (float x : {-3.0f, 3.0f}) {
    for (float y : {-2.0f, 2.0f}) {
      for (float z : {-1.0f, 1.0f}) corners.push_back(Vector3(1, 2, 3) + Vector3(x, y, z));
    }
  }
  std::map<int, int> byLength;  // four edges along each axis: 6 along x, 4 along y, 2 along z
  for (const LineSegment& e : edges) {
    for (Vector3 end : {e.from, e.to}) {
      EXPECT_TRUE(std::any_of(corners.begin(), corners.end(), [&](Vector3 c) { return Near(c, end); }))
          << end.x << "," << end.y << "," << end.z;
    }
    // The check on the ends alone would accept a line between any two corners, so lengths are
    // counted too, rounded to whole numbers to serve as keys.
    ++byLength[static_cast<int>(std::lround(glm::length(e.to - e.from)))];
  }
  EXPECT_EQ(byLength, (std::map<int, int>{{2, 4}, {4, 4}, {6, 4}}));
}

TEST_F(ColliderOutlinesTest, SpheresAndCapsulesAreOutlinedOnTheirSurface) {
  auto* s = GameObject::Create("Sphere");
  s->transform()->SetPosition({0, 1, 0});
  s->transform()->SetLocalScale({2, 2, 2});
  auto* sphere = s->AddComponent<platform::SphereCollider>();
  sphere->radius = 0.5f;  // 1 in the world
  const auto circles = OutlineOf(*sphere);
  EXPECT_EQ(circles.size(), 3u * ColliderOutlines::CIRCLE_SEGMENTS);
  for (const LineSegment& e : circles) EXPECT_NEAR(glm::length(e.from - Vector3(0, 1, 0)), 1.0f, 1e-4f);

  auto* c = GameObject::Create("Capsule");
  c->transform()->SetPosition({5, 0, 0});
  auto* capsule = c->AddComponent<platform::CapsuleCollider>();
  capsule->radius = 0.5f;
  capsule->height = 4.0f;
  capsule->direction = 1;  // along y: the straight part runs from y -1.5 to 1.5
  float lowest = 1e9f, highest = -1e9f;
  for (const LineSegment& e : OutlineOf(*capsule)) {
    for (Vector3 p : {e.from, e.to}) {
      // Clamping y gives the nearest point of the straight part, whose half length is 4 / 2 - 0.5
      // = 1.5. The tip at y 2 clamps to 1.5 and so lies 0.5 away.
      const Vector3 onAxis(5, std::clamp(p.y, -1.5f, 1.5f), 0);
      EXPECT_NEAR(glm::length(p - onAxis), 0.5f, 1e-4f);
      lowest = std::min(lowest, p.y);
      highest = std::max(highest, p.y);
    }
  }
  // The distance check would pass even with the round ends missing, so the extremes must reach
  // half the height each way.
  EXPECT_NEAR(lowest, -2.0f, 1e-4f);
  EXPECT_NEAR(highest, 2.0f, 1e-4f);
}

TEST_F(ColliderOutlinesTest, EveryColliderInTheWorldTriggersIncludedAndNoOther) {
  auto* a = GameObject::Create("Solid")->AddComponent<platform::BoxCollider>();
  auto* trigger = GameObject::Create("Trigger")->AddComponent<platform::SphereCollider>();
  trigger->isTrigger = true;
  auto* off = GameObject::Create("Off")->AddComponent<platform::BoxCollider>();
  off->SetEnabled(false);
  auto* hidden = GameObject::Create("Hidden");
  hidden->AddComponent<platform::BoxCollider>();
  hidden->SetActive(false);
  Frames(1);
  ColliderOutlines outlines;
  std::vector<LineSegment> out;
  // Collect returns the number of colliders outlined, not of segments; the disabled box and the
  // one on the inactive object drop out.
  EXPECT_EQ(outlines.Collect(out), 2);
  EXPECT_EQ(out.size(), OutlineOf(*a).size() + OutlineOf(*trigger).size());
}

}  // namespace
