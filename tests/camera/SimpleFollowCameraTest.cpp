// The follow camera: instant and smooth Init, the debug offsets entering the targets, the
// one-second easing of rotation and field of view against the position's own smooth time,
// and the quaternion smooth-damp on its own.

#include <cmath>

#include <gtest/gtest.h>

#include "camera/CameraMovement.h"
#include "camera/SimpleFollowCamera.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugGeneric.h"
#include "platform/graphics/Camera.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

// The camera page's writer, reached as the page reaches it.
struct CameraPage : DebugGeneric {
  using DebugGeneric::SetMainCameraOffsetFOV;
  using DebugGeneric::SetMainCameraOffsetPosition;
  using DebugGeneric::SetMainCameraOffsetRotation;
};

// What is left of a unit step after t seconds of a critically damped spring of that smooth
// time: (1 + wt) e^(-wt) with w = 2 / smoothTime.
float Remaining(float smoothTime, float t) {
  // With a smooth time of 1, half a second gives wt = 1 and 2/e, about 0.74 left; a full second
  // gives wt = 2 and 3/e², about 0.41. The tests compare the camera with these fractions.
  const float wt = 2.0f / smoothTime * t;
  return (1.0f + wt) * std::exp(-wt);
}

// Compares each axis separately; a tolerance of 0 demands exact equality, which the tests use to
// show a camera did not move at all.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SimpleFollowCameraTest : public EngineTest {
 protected:
  // The target at (1, 0, 10) plus the offset (0, 4, -6) puts the resting camera at (1, 4, 4), the
  // base of the positions expected below. The main camera is not following anything until a test
  // calls Init.
  SimpleFollowCameraTest() {
    GameObject::Create("Services")->AddComponent<UpdateService>();
    page = GameObject::Create("DebugGeneric")->AddComponent<CameraPage>();
    target = GameObject::Create("Figure")->transform();
    target->SetPosition({1.0f, 0.0f, 10.0f});
    follow = MakeCamera("Main Camera");
  }

  SimpleFollowCamera* MakeCamera(const char* name) {
    GameObject* object = GameObject::Create(name);
    auto* camera = object->AddComponent<SimpleFollowCamera>();
    camera->camera = object->AddComponent<platform::Camera>();
    // The lens starts at 40 while the goal is 55, so easing is visible. The custom value is the
    // goal itself and is not added to the 40.
    camera->camera->fieldOfView = 40.0f;
    camera->customPositionOffset = {0.0f, 4.0f, -6.0f};
    camera->customRotationOffset = {20.0f, 0.0f, 0.0f};
    camera->customFovOffset = 55.0f;
    camera->smoothTime = 0.1f;
    return camera;
  }

  float Fov() const { return follow->camera->fieldOfView; }
  // The goal is recomputed on each call and includes the current debug rotation, so changing that
  // offset makes the angle jump at once while the camera still has to turn.
  float DegreesToGoal() const {
    return platform::Angle(follow->transform()->rotation(), platform::Euler(follow->FinalRotationOffset()));
  }

  CameraPage* page = nullptr;
  platform::Transform* target = nullptr;
  SimpleFollowCamera* follow = nullptr;
};

// No frame runs here, so Init itself must apply everything: x is 1 + 0.5, z is 10 - 6, and the
// field of view is 55 + 5.
TEST_F(SimpleFollowCameraTest, InstantInitPlacesTheCameraAtTheFinalValuesWithinTheCall) {
  page->SetMainCameraOffsetPosition({0.5f, 0.0f, 0.0f});
  page->SetMainCameraOffsetRotation({0.0f, 10.0f, 0.0f});
  page->SetMainCameraOffsetFOV(5.0f);

  follow->Init(target, true);

  ExpectNear(follow->transform()->position(), {1.5f, 4.0f, 4.0f});
  EXPECT_LT(platform::Angle(follow->transform()->rotation(), platform::Euler(20.0f, 10.0f, 0.0f)), 0.01f);
  EXPECT_FLOAT_EQ(Fov(), 60.0f);
}

TEST_F(SimpleFollowCameraTest, SmoothInitGlidesFromWhereTheCameraStands) {
  follow->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  follow->Init(target, false);
  ExpectNear(follow->transform()->position(), {0.0f, 0.0f, 0.0f});
  EXPECT_FLOAT_EQ(Fov(), 40.0f);

  Frames(1);
  const Vector3 afterOne = follow->transform()->position();
  // One frame must move the camera without finishing: both values lie strictly between their start
  // and their goal.
  EXPECT_GT(afterOne.z, 0.0f);
  EXPECT_LT(afterOne.z, 4.0f);
  EXPECT_GT(Fov(), 40.0f);
  EXPECT_LT(Fov(), 55.0f);

  // Five more seconds at 60 frames each leave about 0.0005 of the slower one-second easing,
  // roughly 0.007 of the 15 degree change in field of view, well inside the tolerance.
  Frames(300);
  ExpectNear(follow->transform()->position(), {1.0f, 4.0f, 4.0f}, 1e-3f);
  EXPECT_NEAR(Fov(), 55.0f, 0.05f);
  EXPECT_LT(DegreesToGoal(), 0.1f);
}

TEST_F(SimpleFollowCameraTest, TheDebugFieldOfViewOffsetTakesEffectOverAboutASecond) {
  follow->Init(target, true);
  page->SetMainCameraOffsetFOV(10.0f);
  EXPECT_FLOAT_EQ(Fov(), 55.0f);  // read at the next follow, not pushed

  // Sixty frames count as one second, so about 0.41 of the 10 degree step remains and the field of
  // view reads near 60.9. After three seconds about 0.17 degrees remain, just under the 0.2
  // allowed.
  Frames(60);
  EXPECT_NEAR((65.0f - Fov()) / 10.0f, Remaining(1.0f, 1.0f), 0.02f);
  Frames(120);
  EXPECT_NEAR(Fov(), 65.0f, 0.2f);
}

TEST_F(SimpleFollowCameraTest, AfterAJumpThePositionFollowsFasterThanRotationAndFieldOfView) {
  follow->Init(target, true);
  target->SetPosition({-1.0f, 0.0f, 20.0f});
  page->SetMainCameraOffsetRotation({0.0f, 30.0f, 0.0f});
  page->SetMainCameraOffsetFOV(10.0f);

  // In half a second the position, with smooth time 0.1, keeps about 0.0005 of its 10 unit move in
  // z, while rotation and field of view still keep about 0.74 of theirs.
  Frames(30);
  ExpectNear(follow->transform()->position(), {-1.0f, 4.0f, 14.0f}, 0.01f);
  EXPECT_NEAR(DegreesToGoal() / 30.0f, Remaining(1.0f, 0.5f), 0.05f);
  EXPECT_NEAR((65.0f - Fov()) / 10.0f, Remaining(1.0f, 0.5f), 0.02f);
}

TEST_F(SimpleFollowCameraTest, InitTwiceFollowsOnceAndStopEndsTheFollow) {
  SimpleFollowCamera* once = MakeCamera("Other camera");
  for (SimpleFollowCamera* camera : {follow, once}) camera->transform()->SetPosition({0.0f, 0.0f, 0.0f});
  follow->Init(target, false);
  // If the second Init added another follow instead of replacing the first, this camera would be
  // stepped twice a frame and run ahead of the other one, which starts from the same point.
  follow->Init(target, false);
  once->Init(target, false);

  Frames(5);
  ExpectNear(follow->transform()->position(), once->transform()->position(), 1e-6f);

  follow->Stop();
  const Vector3 stopped = follow->transform()->position();
  Frames(5);
  ExpectNear(follow->transform()->position(), stopped, 0.0f);
  // The other camera is still gliding, which proves the stopped one was held by Stop and had not
  // simply arrived.
  EXPECT_NE(once->transform()->position(), stopped);
}

TEST_F(SimpleFollowCameraTest, ACameraWhoseTargetIsDestroyedStaysWhereItIs) {
  follow->Init(target, true);
  // The target goes away while the follow is still active, so the following frames must cope with
  // a dead target and leave the position exactly as it was.
  platform::DestroyImmediate(target->gameObject());
  const Vector3 before = follow->transform()->position();
  Frames(10);
  ExpectNear(follow->transform()->position(), before, 0.0f);
}

TEST_F(SimpleFollowCameraTest, CameraMovementFollowsItsSceneTargetFromItsFirstFrameUntilDestroyed) {
  GameObject* object = GameObject::Create("Level camera");
  auto* movement = object->AddComponent<CameraMovement>();
  movement->customPositionOffset = {0.0f, 3.0f, -5.0f};
  // Nobody calls Init here; setting the target before the first frame is enough, and that frame
  // already puts the camera at 10 - 5 = 5 in z without a glide.
  movement->cameraTarget = target;
  Frames(1);
  ExpectNear(object->transform()->position(), {1.0f, 3.0f, 5.0f});

  target->SetPosition({1.0f, 0.0f, 30.0f});
  Frames(120);
  EXPECT_NEAR(object->transform()->position().z, 25.0f, 0.01f);

  // Counts handles over all registered actions, so a follow left behind under any action would
  // show up.
  const auto registered = [] {
    std::size_t n = 0;
    for (const auto& [action, handles] : UpdateService::Instance()->tools().AllCurrentCoroutines().GetAllData()) {
      n += handles->size();
    }
    return n;
  };
  // The fixture's own camera was never started, so the single handle belongs to this movement.
  // Destroying its object must remove the handle without waiting for a frame.
  ASSERT_EQ(registered(), 1u);
  platform::DestroyImmediate(object);
  EXPECT_EQ(registered(), 0u);
}

// A quaternion and its negation are the same rotation. Without the sign flip the damping would see
// a large distance and start turning, so the output must equal the input and the derivative stay
// zero.
TEST(QuaternionSmoothDamp, FlipsTheTargetIntoTheCurrentHemisphere) {
  Quaternion derivative(0.0f, 0.0f, 0.0f, 0.0f);
  const Quaternion current = platform::Euler(0.0f, 10.0f, 0.0f);
  const Quaternion sameRotationNegated = -platform::Euler(0.0f, 10.0f, 0.0f);
  const Quaternion out =
      SimpleFollowCamera::SmoothDampRotation(current, sameRotationNegated, derivative, 1.0f, 1.0f / 60.0f);
  EXPECT_NEAR(glm::dot(out, current), 1.0f, 1e-6f);
  EXPECT_NEAR(glm::length(glm::vec4(derivative.x, derivative.y, derivative.z, derivative.w)), 0.0f, 1e-6f);
}

TEST(QuaternionSmoothDamp, ReturnsAUnitRotationWithADerivativeAtRightAnglesToIt) {
  Quaternion derivative(0.0f, 0.0f, 0.0f, 0.0f);
  Quaternion q = platform::QuaternionIdentity();
  const Quaternion goal = platform::Euler(40.0f, -70.0f, 15.0f);
  for (int i = 0; i < 20; ++i) {
    q = SimpleFollowCamera::SmoothDampRotation(q, goal, derivative, 1.0f, 1.0f / 60.0f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // A derivative with a part along the rotation would push the next step off the unit sphere, so
    // both properties are checked after every step, not just at the end.
    EXPECT_NEAR(glm::dot(q, derivative), 0.0f, 1e-5f);
  }
  EXPECT_GT(platform::Angle(q, platform::QuaternionIdentity()), 0.5f);
  EXPECT_LT(platform::Angle(q, goal), platform::Angle(platform::QuaternionIdentity(), goal));
}

TEST(QuaternionSmoothDamp, AZeroFrameTimeLeavesTheRotationAndTheDerivativeAlone) {
  // This derivative is nonzero and not at right angles to the rotation, so even the projection
  // step alone would change it; exact equality shows that nothing was touched.
  Quaternion derivative(0.1f, 0.2f, 0.0f, 0.0f);
  const Quaternion current = platform::Euler(5.0f, 0.0f, 0.0f);
  const Quaternion out =
      SimpleFollowCamera::SmoothDampRotation(current, platform::QuaternionIdentity(), derivative, 1.0f, 0.0f);
  EXPECT_EQ(out, current);
  EXPECT_EQ(derivative, Quaternion(0.1f, 0.2f, 0.0f, 0.0f));
}

}  // namespace
