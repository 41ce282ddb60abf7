// The math and object utilities.

#include <map>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/QuillonUtils.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Vector3;
using testing_support::AssertionFailure;
using testing_support::EngineTest;

namespace {

// The expected values follow toMin + (from - fromMin) / (fromMax - fromMin) * (toMax - toMin). For
// 3 from [-2, 2] to [0, 1] that is 5 / 4 = 1.25, past the target's end because nothing is clamped.
// With the source reversed, 5 from [10, 0] gives -5 / -10 = 0.5.
TEST(QuillonUtils, RemapIsLinearAndUnclamped) {
  struct Case {
    float from, fromMin, fromMax, toMin, toMax, expected;
  };
  const Case cases[] = {
      {0.5f, 0, 1, -2, 2, 0.0f},   {3, -2, 2, 0, 1, 1.25f},  // beyond the source range
      {0, 0, 1, -2, 2, -2.0f},     {1, 0, 1, -2, 2, 2.0f},     {-1, 0, 1, 0, 10, -10.0f},
      {0.25f, 0, 1, 1, 0, 0.75f},  {270, 0, 540, -2, 2, 0.0f},  // a reversed target, pixels to track
      {135, 0, 540, -2, 2, -1.0f}, {5, 10, 0, 0, 1, 0.5f},      // a reversed source
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(QuillonUtils::Remap(c.from, c.fromMin, c.fromMax, c.toMin, c.toMax), c.expected)
        << c.from << " from [" << c.fromMin << ", " << c.fromMax << "] to [" << c.toMin << ", " << c.toMax << "]";
  }
}

TEST(QuillonUtils, ParabolaRisesByTheHeightCurveOverTheClampedLine) {
  // f(t) = 4 h t - 4 h t^2 on top of start + (end - start) * clamp(t, 0, 1), in y only.
  struct Case {
    Vector3 start, end;
    float height, t;
    Vector3 expected;
  };
  // Only the straight line is clamped, not the curve. At t = 1.2 and height 2, x and z stay at the
  // end point while y becomes 4 * 2 * 1.2 - 4 * 2 * 1.44 = -1.92. At t = -0.5 and height 1 it is
  // -2 - 1 = -3 below the start.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 4}, 2, 0.5f, {5, 2, 2}},  // the midpoint, raised by the height
      {{0, 0, 0}, {10, 0, 4}, 2, 0.0f, {0, 0, 0}},        {{0, 0, 0}, {10, 0, 4}, 2, 1.0f, {10, 0, 4}},
      {{0, 0, 0}, {10, 0, 4}, 2, 1.2f, {10, -1.92f, 4}},   // end lowered by 0.96 h
      {{1, 1, 1}, {3, 5, 1}, 1, 0.25f, {1.5f, 2.75f, 1}},  // y: 1 + 4 * 0.25 + 0.75
      {{0, 0, 0}, {0, 10, 0}, 1, 0.5f, {0, 6, 0}},         // straight up: still added to y
      {{2, 0, 0}, {4, 0, 0}, 1, -0.5f, {2, -3, 0}},        // before the start: -3 h
  };
  for (const auto& c : cases) {
    const Vector3 p = QuillonUtils::Parabola(c.start, c.end, c.height, c.t);
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << "t = " << c.t;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << "t = " << c.t;
    EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << "t = " << c.t;
  }
}

// The tests from here on draw random numbers or create objects, so they run on an engine; the two
// above are pure arithmetic and do without.
class QuillonUtilsTest : public EngineTest {};

TEST_F(QuillonUtilsTest, GetRandomItemDrawsEveryElementAboutEquallyOften) {
  const std::vector<char> items = {'a', 'b', 'c'};
  std::map<char, int> counts;
  for (int i = 0; i < 3000; ++i) ++counts[QuillonUtils::GetRandomItem(items)];
  ASSERT_EQ(counts.size(), 3u);
  // With three items and 3000 draws each count should be near 1000, with a standard deviation of
  // about 26. The margin of 150 is more than five times that, so chance alone hardly ever fails
  // it, while a clearly uneven draw does.
  for (const auto& [item, count] : counts) EXPECT_NEAR(count, 1000, 150) << item;
  EXPECT_EQ(QuillonUtils::GetRandomItem(std::vector<int>{7}), 7);
  // An empty collection has nothing to return, so it is a failed assertion and not a default
  // value.
  EXPECT_THROW(QuillonUtils::GetRandomItem(std::vector<int>{}), AssertionFailure);
}

TEST_F(QuillonUtilsTest, ClearTransformDestroysEveryChildAtTheEndOfTheFrame) {
  GameObject* parent = GameObject::Create("parent");
  // Refs tell afterwards whether each child was destroyed, which raw pointers could not.
  std::vector<platform::Ref<GameObject>> children;
  for (const char* name : {"a", "b", "c"}) children.emplace_back(GameObject::Create(name, parent->transform()));
  GameObject::Create("grandchild", children[0]->transform());

  QuillonUtils::ClearTransform(parent->transform());
  // The children are still attached in the frame of the call, so code that refills the parent at
  // once sees old and new children together.
  EXPECT_EQ(parent->transform()->childCount(), 3);  // deferred
  Frames(1);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  for (const auto& c : children) EXPECT_FALSE(c);

  QuillonUtils::ClearTransform(parent->transform());  // no children: nothing happens
  Frames(1);
  // Only the children go; the parent itself survives both calls.
  EXPECT_TRUE(platform::Ref<GameObject>(parent));
  EXPECT_THROW(QuillonUtils::ClearTransform(nullptr), AssertionFailure);
}

class Marker : public platform::Component {};

TEST_F(QuillonUtilsTest, AddComponentToCollectionAddsOncePerObjectUnlessAllowedMore) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  // This object starts with one Marker, so with false as the second argument both calls must pass
  // it over as well as the objects they have already served.
  c->AddComponent<Marker>();
  const std::vector<GameObject*> objects = {a, b, c};

  QuillonUtils::AddComponentToCollection<Marker>(objects, false);
  QuillonUtils::AddComponentToCollection<Marker>(objects, false);
  EXPECT_EQ(a->GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(b->GetComponents<Marker>().size(), 1u);
  EXPECT_EQ(c->GetComponents<Marker>().size(), 1u);

  QuillonUtils::AddComponentToCollection<Marker>(objects, true);
  QuillonUtils::AddComponentToCollection<Marker>(objects, true);
  // With true each call adds one more to each object: 1 from before plus 2 calls makes 3.
  EXPECT_EQ(a->GetComponents<Marker>().size(), 3u);
  EXPECT_EQ(c->GetComponents<Marker>().size(), 3u);
}

TEST_F(QuillonUtilsTest, RemoveComponentToCollectionDestroysTheFirstOneAtTheEndOfTheFrame) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Marker* first = a->AddComponent<Marker>();
  a->AddComponent<Marker>();
  // Taken while the component is alive, because the raw pointer is of no use once the frame has
  // ended.
  platform::Ref<Marker> firstRef(first);

  // The second object has no Marker and is simply passed over. On the first object one of two
  // goes, and the check on the Ref shows that it is the one added first.
  QuillonUtils::RemoveComponentToCollection<Marker>({a, b});
  EXPECT_EQ(a->GetComponents<Marker>().size(), 2u);
  Frames(1);
  EXPECT_FALSE(firstRef);
  EXPECT_EQ(a->GetComponents<Marker>().size(), 1u);
  EXPECT_TRUE(b->GetComponents<Marker>().empty());
}

}  // namespace
