// The virtual joystick driven by real pointer input on the input surface: the knob clamped
// to the radius, the direction on the ground plane, the release, the static centre, and the
// tap subscription that Enable keeps single.

#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "ui/Joystick.h"

using platform::GameObject;
using platform::PointerPhase;
using platform::Vector2;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Builds the joystick's scene in code: the update service, a transparent input surface, and a base
// and knob that the tests read to see where the joystick put them.
class JoystickTest : public EngineTest {
 protected:
  JoystickTest() {
    GameObject::Create("Services")->AddComponent<UpdateService>();
    GameObject* surface = GameObject::Create("InputSurface");
    surface->AddComponent<platform::RectTransform>();
    surface->AddComponent<platform::Canvas>()->sortingOrder = -1000;
    surface->AddComponent<platform::RawImage>()->color.a = 0.0f;
    input = surface->AddComponent<InputManager>();

    base = GameObject::Create("Base");
    knob = GameObject::Create("Knob");
    stick = GameObject::Create("Joystick")->AddComponent<Joystick>();
    stick->joystick = base;
    stick->moveableJoystick = knob;
  }

  // Starts the joystick and switches it on, as the UI service's setting would.
  void StartEnabled() {
    Frames(1);
    stick->Enable(true);
  }

  // Steps the engine once for each event, so its effect can be checked as soon as this returns.
  static void Pointer(PointerPhase phase, Vector2 at) {
    platform::Input::InjectPointer(0, phase, at);
    platform::Engine::Current().Step();
  }
  // Presses at `from`, then moves by `by` in small steps, as a finger would.
  static void PressAndDrag(Vector2 from, Vector2 by) {
    Pointer(PointerPhase::Down, from);
    // Quarter steps: a drag of 300 passes 75, 150 and 225. The last step lands on from + by, where
    // the tests then release, so the release adds no travel.
    for (int i = 1; i <= 4; ++i) Pointer(PointerPhase::Move, from + by * (static_cast<float>(i) / 4.0f));
  }

  Vector3 KnobAt() const { return knob->transform()->position(); }

  InputManager* input = nullptr;
  GameObject* base = nullptr;
  GameObject* knob = nullptr;
  Joystick* stick = nullptr;
};

TEST_F(JoystickTest, TheKnobStaysWithinTheRadiusAndTheDirectionIsTheDeflectionOnTheGround) {
  struct Case {
    Vector2 drag;
    Vector3 knobOffset;
    Vector3 direction;
  };
  // The radius is 150. A drag of 300 is cut to 150 and gives a direction of 1. The drag (30, 40)
  // has length 50, so the knob follows it fully and the direction is 30/150 = 0.2 and 40/150 =
  // 4/15. Vertical travel on the screen becomes z on the ground, and y stays 0.
  const Case cases[] = {
      {{300.0f, 0.0f}, {150.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}},
      {{30.0f, 40.0f}, {30.0f, 40.0f, 0.0f}, {0.2f, 0.0f, 4.0f / 15.0f}},
      {{0.0f, -450.0f}, {0.0f, -150.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
  };
  StartEnabled();
  // One joystick serves all the cases, so each release has to leave it ready for the next press.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
    const Vector2 at{200.0f, 500.0f};
    PressAndDrag(at, c.drag);
    ExpectNear(stick->Center(), {at.x, at.y, 0.0f});
    ExpectNear(KnobAt(), stick->Center() + c.knobOffset);
    ExpectNear(stick->Direction(), c.direction);
    EXPECT_TRUE(base->activeSelf());
    Pointer(PointerPhase::Up, at + c.drag);
    // Center still gives the press point after the release, and the knob is back on it.
    ExpectNear(KnobAt(), stick->Center());
  }
}

TEST_F(JoystickTest, TheBaseShowsAtTheTouchAndHidesOnReleaseOnlyWhenAskedTo) {
  StartEnabled();
  EXPECT_FALSE(base->activeSelf());  // initOn is false
  // The false pass leaves the base shown, so the true pass starts with a visible base and shows
  // that the release hides it.
  for (bool turnOff : {false, true}) {
    SCOPED_TRACE(turnOff ? "turnOffOnRelease" : "stays on");
    stick->turnOffOnRelease = turnOff;
    PressAndDrag({100.0f, 100.0f}, {20.0f, 0.0f});
    EXPECT_TRUE(base->activeSelf());
    ExpectNear(base->transform()->position(), {100.0f, 100.0f, 0.0f});
    Pointer(PointerPhase::Up, {120.0f, 100.0f});
    EXPECT_EQ(base->activeSelf(), !turnOff);
  }
}

TEST_F(JoystickTest, WithAStaticCentreTheKnobMovesByTheFingersTravelSinceTheTouch) {
  GameObject* anchor = GameObject::Create("Anchor");
  anchor->transform()->SetPosition({270.0f, 150.0f, 0.0f});
  stick->staticPosition = anchor->transform();
  stick->useStaticPosition = true;
  StartEnabled();

  PressAndDrag({400.0f, 600.0f}, {-60.0f, 80.0f});
  ExpectNear(base->transform()->position(), {270.0f, 150.0f, 0.0f});
  // The finger travels (-60, 80), a length of 100 and so within the radius. Added to the anchor at
  // (270, 150) that gives (210, 230); the press point (400, 600) plays no part. The direction is
  // -60/150 = -0.4 and 80/150.
  ExpectNear(KnobAt(), {210.0f, 230.0f, 0.0f});
  ExpectNear(stick->Direction(), {-0.4f, 0.0f, 80.0f / 150.0f});
  Pointer(PointerPhase::Up, {340.0f, 680.0f});
  ExpectNear(KnobAt(), {270.0f, 150.0f, 0.0f});
}

TEST_F(JoystickTest, EnableKeepsOneTapSubscriptionAndDisablingHidesOnlyItsObject) {
  StartEnabled();
  // A second Enable(true) must not add a second tap handler, or one touch would be handled twice.
  stick->Enable(true);
  stick->Enable(false);
  EXPECT_FALSE(stick->gameObject()->activeSelf());
  // Disabling hides the object but leaves its one subscription in place, so the next Enable must
  // not add to it.
  EXPECT_EQ(input->OnTapEv.Count(), 1u);
  stick->Enable(true);

  PressAndDrag({100.0f, 100.0f}, {30.0f, 0.0f});
  EXPECT_EQ(input->OnTapEv.Count(), 0u);  // held: drags and the release only
  EXPECT_EQ(input->OnDragEv.Count(), 1u);
  // The release swaps the subscriptions back: tap returns, drag and release go. A handler left
  // behind would show up in these counts.
  Pointer(PointerPhase::Up, {130.0f, 100.0f});
  EXPECT_EQ(input->OnTapEv.Count(), 1u);
  EXPECT_EQ(input->OnDragEv.Count(), 0u);
  EXPECT_EQ(input->OnReleaseEv.Count(), 0u);

  // The input manager outlives the joystick, so destruction has to take the tap handler off its
  // event.
  platform::DestroyImmediate(stick->gameObject());
  EXPECT_EQ(input->OnTapEv.Count(), 0u);
}

}  // namespace
