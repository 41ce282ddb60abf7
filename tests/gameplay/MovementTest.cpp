// The runner's movement: the drag band and the glide of SideWalker, the speed tween, the
// forward step and its registrations.

#include <cmath>

#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugMenu.h"
#include "gameplay/ForwardMovement.h"
#include "gameplay/GlobalVariables.h"
#include "gameplay/SideWalker.h"
#include "gameplay/Speed.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Screen.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;
using Tumblekin::Scripts::SideWalker;
using Tumblekin::Scripts::Speed;

namespace {

// The menu shell's writer of Open, for tests.
class TestMenu : public DebugMenu {
 public:
  // SetOpen is not public in DebugMenu; deriving from it lets a test open the menu without
  // building the menu's shell.
  void Show(bool open) { SetOpen(open); }
};

class MovementTest : public testing_support::EngineTest {
 protected:
  MovementTest() {
    auto* services = GameObject::Create("Services");
    services->AddComponent<UpdateService>();
    input = services->AddComponent<InputManager>();
    platform::Screen::SetSize(500, 960);  // with no side offsets, 500 px of drag cross the track
  }

  // The position is set before the component is added, because the walker derives its target from
  // where the figure stands when it wakes. An x of 0 is the middle of the track, target 0.5.
  static SideWalker* Walker(float x) {
    auto* figure = GameObject::Create("Figure");
    figure->transform()->SetPosition(Vector3(x, 0.0f, 0.0f));
    return figure->AddComponent<SideWalker>();
  }
  // Raises the drag event directly. The pointer state is not touched, so a test can drag with the
  // pointer up and see the target move without a glide.
  void Drag(float dx) { input->OnDragEvDelta.Raise(Vector2(dx, 0.0f)); }
  // The pointer stays down through all later frames until Lift, so one call is enough for a long
  // hold.
  void Hold() { platform::Input::InjectPointer(0, platform::PointerPhase::Down, {270.0f, 200.0f}); }
  void Lift() { platform::Input::InjectPointer(0, platform::PointerPhase::Up, {270.0f, 200.0f}); }
  static float X(const SideWalker* w) { return w->transform()->position().x; }

  InputManager* input = nullptr;
};

TEST_F(MovementTest, DragsMoveTheTargetAcrossTheBandAndStopAtItsEdges) {
  SideWalker* walker = Walker(0.0f);
  EXPECT_FLOAT_EQ(walker->TargetSideValue(), 0.5f);
  struct Case {
    float dx;
    float expected;
  };
  // The cases build on one another. 100 px of 500 add 0.2 to the starting 0.5; 10000 px stop at 1;
  // 50 px back give 0.9; then the lower edge, and 25 px from there give 0.05. The clamped value is
  // what is stored, so the excess of a long drag is not carried over.
  const Case cases[] = {{100.0f, 0.7f}, {10000.0f, 1.0f}, {-50.0f, 0.9f}, {-10000.0f, 0.0f}, {25.0f, 0.05f}};
  for (const Case& c : cases) {
    Drag(c.dx);
    EXPECT_NEAR(walker->TargetSideValue(), c.expected, 1e-5f) << "after a drag of " << c.dx;
  }
}

TEST_F(MovementTest, TheHeldPointerGlidesTowardsTheTargetAndTurnsTowardsIt) {
  SideWalker* walker = Walker(0.0f);
  Drag(-125.0f);  // a quarter of the band: target x = -1
  Frames(1);
  EXPECT_FLOAT_EQ(X(walker), 0.0f) << "the pointer is up: no glide";
  Hold();
  Frames(1);
  // Euler angles are read as 0 to 360 degrees, so a small turn to the left appears as a value just
  // below 360, hence the check against 180.
  const float yaw = walker->transform()->eulerAngles().y;
  EXPECT_LT(X(walker), 0.0f);
  EXPECT_GT(yaw, 180.0f) << "a target to the left turns the figure to negative yaw (" << yaw << ")";
  Frames(60);
  EXPECT_NEAR(X(walker), -1.0f, 0.01f);
}

TEST_F(MovementTest, TheReleaseReDerivesTheTargetFromWhereTheFigureIsEvenOutsideTheTrack) {
  SideWalker* walker = Walker(0.0f);
  Hold();
  Frames(2);
  // The track runs from x = -2 to 2, so x = 3 lies at (3 + 2) / 4 = 1.25 of it. The release stores
  // that value without clamping.
  walker->transform()->SetPosition(Vector3(3.0f, 0.0f, 0.0f));  // pushed off the track
  Lift();
  Frames(1);
  EXPECT_FLOAT_EQ(walker->TargetSideValue(), 1.25f);
  Hold();
  Frames(30);
  EXPECT_NEAR(X(walker), 2.0f, 0.05f) << "the held frames aim at the clamped target";
  // One pixel is 0.002, so the target would be 1.248; it becomes exactly 1 because a drag clamps
  // what it stores.
  Drag(-1.0f);
  EXPECT_FLOAT_EQ(walker->TargetSideValue(), 1.0f) << "the next drag stores a clamped value";
}

TEST_F(MovementTest, NothingGlidesWhileTheMenuIsOpenButDragsStillMoveTheTarget) {
  auto* menu = GameObject::Create("Menu")->AddComponent<TestMenu>();
  SideWalker* walker = Walker(0.0f);
  menu->Show(true);
  Hold();
  Drag(250.0f);
  Frames(30);
  EXPECT_FLOAT_EQ(X(walker), 0.0f);
  EXPECT_FLOAT_EQ(walker->TargetSideValue(), 1.0f);
  // The pointer has been down all along, so closing the menu is enough to start the glide towards
  // the target set meanwhile.
  menu->Show(false);
  Frames(30);
  EXPECT_NEAR(X(walker), 2.0f, 0.05f);
}

// The same walker runs 10 frames with each value, towards the same target and without a new drag,
// so the walker must read the sensibility while gliding and not keep a copy from its start.
TEST_F(MovementTest, TheGlideUsesTheSensibilityOfTheMoment) {
  SideWalker* slow = Walker(0.0f);
  Drag(250.0f);
  Hold();
  Tumblekin::Scripts::GlobalVariables::inputSensibility = 1.0f;
  Frames(10);
  const float slowX = X(slow);
  Tumblekin::Scripts::GlobalVariables::inputSensibility = 0.15f;
  Frames(10);
  EXPECT_LT(slowX, 0.5f);
  EXPECT_GT(X(slow) - slowX, slowX) << "a shorter smooth time covers more in the same frames";
}

class SpeedTest : public MovementTest {
 protected:
  // The fields are set after the components are added but before any frame runs, so tests can
  // still change them, such as tapToMove, ahead of Start.
  Speed* MakeSpeed(float current, float max) {
    auto* figure = GameObject::Create("Runner");
    speed = figure->AddComponent<Speed>();
    speed->currentSpeed = current;
    speed->maxSpeed = max;
    forward = figure->AddComponent<ForwardMovement>();
    forward->speed = speed;
    return speed;
  }
  float Z() const { return forward->transform()->position().z; }

  Speed* speed = nullptr;
  ForwardMovement* forward = nullptr;
};

TEST_F(SpeedTest, ANewTargetContinuesFromThePresentSpeed) {
  MakeSpeed(0.0f, 10.0f);
  speed->lerpToMaxSpeedTime = 1.0f;
  speed->SetTargetSpeed(10.0f);
  Frames(30);
  // Caught in the middle of the ease, away from both ends; the two asserts make sure of it, or the
  // way down would prove nothing.
  const float midway = speed->currentSpeed;
  ASSERT_GT(midway, 1.0f);
  ASSERT_LT(midway, 9.9f);
  speed->SetTargetSpeed(0.0f);
  float previous = midway;
  // 70 frames outlast the 1 s ease. Had the new tween started from the old target instead of the
  // present speed, the first frame would jump up and break the falling order.
  for (int i = 0; i < 70; ++i) {
    Frames(1);
    EXPECT_LE(speed->currentSpeed, previous + 1e-4f) << "frame " << i << " of the way down";
    previous = speed->currentSpeed;
  }
  EXPECT_FLOAT_EQ(speed->currentSpeed, 0.0f);
}

TEST_F(SpeedTest, TapToMoveEasesUpWhilePressedAndDownWhenReleased) {
  MakeSpeed(0.0f, 5.0f);
  speed->tapToMove = true;
  Frames(1);  // Start subscribes
  // One raise stands for the whole press: the speed goes on easing up until the release event,
  // with no further taps.
  input->OnTapEv.Raise();
  Frames(40);
  EXPECT_FLOAT_EQ(speed->currentSpeed, 5.0f);
  input->OnReleaseEv.Raise();
  Frames(40);
  EXPECT_FLOAT_EQ(speed->currentSpeed, 0.0f);
}

TEST_F(SpeedTest, ForwardStepsFollowTheSpeedAndEachResumeAddsOneRegistration) {
  MakeSpeed(0.0f, 5.0f);
  Frames(60);
  EXPECT_FLOAT_EQ(Z(), 0.0f) << "no speed, no run";
  // Written directly, past the tween, so that the full speed holds from the first step.
  speed->currentSpeed = 5.0f;
  Frames(60);  // 50 physics steps of 0.02 s
  const float oneSecond = Z();
  // A step covers 0.1 m at this speed, so the tolerance allows for one physics step more or less
  // within the 60 frames. With two registrations a step covers 0.2 m, hence 0.21 below.
  EXPECT_NEAR(oneSecond, 5.0f, 0.11f);
  forward->Resume();  // now registered twice
  Frames(60);
  EXPECT_NEAR(Z() - oneSecond, 10.0f, 0.21f);
  forward->Stop();  // one left
  const float before = Z();
  Frames(60);
  EXPECT_NEAR(Z() - before, 5.0f, 0.11f);
  // Switching the object on again does not register it anew, so the figure stands still until
  // Resume is called.
  forward->gameObject()->SetActive(false);  // becoming inactive stops the last one
  forward->gameObject()->SetActive(true);
  const float stopped = Z();
  Frames(60);
  EXPECT_FLOAT_EQ(Z(), stopped);
}

}  // namespace
