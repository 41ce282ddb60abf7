// Maths conventions, smooth damp against the formula worked by hand, and the random generator.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/base/Math.h"
#include "platform/runtime/Random.h"
#include "support/EngineTest.h"

using platform::Euler;
using platform::EulerAngles;
using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

namespace {

void ExpectVec(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(EulerTest, PositiveAnglesTurnForwardDownAndRight) {
  ExpectVec(Euler(90, 0, 0) * platform::Vectors::forward, {0, -1, 0});  // pitch down
  ExpectVec(Euler(0, 90, 0) * platform::Vectors::forward, {1, 0, 0});   // turn towards +x
  ExpectVec(Euler(0, 0, 90) * platform::Vectors::right, {0, 1, 0});     // roll: +x to +y
  // z, then x, then y: roll first, yaw last.
  const Vector3 v = Euler(30, 45, 60) * platform::Vectors::right;
  const Vector3 stepwise = Euler(0, 45, 0) * (Euler(30, 0, 0) * (Euler(0, 0, 60) * platform::Vectors::right));
  ExpectVec(v, stepwise);
}

TEST(EulerTest, AnglesRoundTrip) {
  const Vector3 cases[] = {{0, 0, 0},   {10, 20, 30},  {80, 200, 350}, {300, 45, 0},
                           {0, 359, 1}, {45, 90, 135}, {271, 10, 20},  {5, 180, 180}};
  for (const Vector3& e : cases) {
    const Vector3 back = EulerAngles(Euler(e));
    // The same rotation, and in [0, 360).
    EXPECT_LT(platform::Angle(Euler(back), Euler(e)), 1e-2f) << e.x << " " << e.y << " " << e.z;
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
  const Vector3 plain = EulerAngles(Euler(10, 20, 30));
  ExpectVec(plain, {10, 20, 30}, 1e-3f);
  // Straight down: the gimbal case still gives the same rotation.
  EXPECT_LT(platform::Angle(Euler(EulerAngles(Euler(90, 30, 10))), Euler(90, 30, 10)), 1e-2f);
}

TEST(SmoothDampTest, MatchesTheFormulaWorkedByHand) {
  // current 0, target 10, velocity 0, smoothTime 1, dt 0.1:
  // omega 2, x 0.2, e = 1 / (1 + 0.2 + 0.0192 + 0.00188) = 0.819129...
  // change -10, temp = (0 + 2 * -10) * 0.1 = -2, velocity = (0 - 2 * -2) * e = 3.276516
  // out = 10 + (-10 - 2) * e = 0.170452
  float velocity = 0.0f;
  const float out = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
  const double e = 1.0 / (1.0 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008);
  EXPECT_NEAR(out, 10.0 - 12.0 * e, 1e-5);
  EXPECT_NEAR(velocity, 4.0 * e, 1e-5);

  // maxSpeed 1 clamps the change to 1 * smoothTime: target acts as 1.
  float v2 = 0.0f;
  const float clamped = Mathf::SmoothDamp(0.0f, 10.0f, v2, 1.0f, 0.1f, 1.0f);
  EXPECT_NEAR(clamped, 1.0 - 1.2 * e, 1e-5);

  // Moving fast towards the target: 1 + 8.8 e would pass it, so it stops on it, velocity 0.
  float v3 = 100.0f;
  EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, v3, 1.0f, 0.1f), 1.0f);
  EXPECT_EQ(v3, 0.0f);
}

TEST(SmoothDampTest, VectorFormClampsByLengthAndStopsOnOvershoot) {
  Vector3 velocity(0.0f);
  const Vector3 out = Mathf::SmoothDamp(Vector3(0), Vector3(10, 0, 0), velocity, 1.0f, 0.1f);
  const double e = 1.0 / (1.0 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008);
  EXPECT_NEAR(out.x, 10.0 - 12.0 * e, 1e-5);
  EXPECT_NEAR(velocity.x, 4.0 * e, 1e-5);

  Vector3 v2(0.0f);
  const Vector3 clamped = Mathf::SmoothDamp(Vector3(0), Vector3(3, 4, 0), v2, 1.0f, 0.1f, 1.0f);
  // change (-3, -4) has length 5, clamped to length 1: (-0.6, -0.8), then as the scalar case.
  EXPECT_NEAR(clamped.x, 0.6 - 0.72 * e, 1e-5);
  EXPECT_NEAR(clamped.y, 0.8 - 0.96 * e, 1e-5);

  Vector3 v3(100, 0, 0);
  ExpectVec(Mathf::SmoothDamp(Vector3(0), Vector3(1, 0, 0), v3, 1.0f, 0.1f), {1, 0, 0});
  ExpectVec(v3, {0, 0, 0});
}

TEST(MathfTest, InterpolationAndClamps) {
  EXPECT_EQ(Mathf::Lerp(0, 10, 1.5f), 10);
  EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 1.5f), 15);
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp01(-1), 0);
  EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3);
  ExpectVec(platform::Lerp(Vector3(0), Vector3(2), 0.25f), Vector3(0.5f));
  const Quaternion half = platform::Nlerp(Euler(0, 0, 0), Euler(0, 90, 0), 0.5f);
  EXPECT_NEAR(EulerAngles(half).y, 45, 1e-3);
  EXPECT_NEAR(EulerAngles(platform::Slerp(Euler(0, 0, 0), Euler(0, 90, 0), 0.5f)).y, 45, 1e-3);
  ExpectVec(platform::LookRotation({1, 0, 0}) * platform::Vectors::forward, {1, 0, 0});
}

TEST(RandomTest, SeededSequencesRepeatAndStayInRange) {
  platform::XorShift128 a(7);
  platform::XorShift128 b(7);
  platform::XorShift128 c(8);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.Next();
    EXPECT_EQ(x, b.Next());
    differs = differs || x != c.Next();
  }
  EXPECT_TRUE(differs);

  platform::Engine engine;
  platform::Random::InitState(123);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    const int r = platform::Random::Range(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 3);
    ++seen[r];
    const float f = platform::Random::Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
    ASSERT_LE(glm::length(platform::Random::insideUnitSphere()), 1.0f + 1e-6f);
  }
  for (int n : seen) EXPECT_GT(n, 800);  // roughly uniform
  EXPECT_EQ(platform::Random::Range(5, 5), 5);
}

}  // namespace
