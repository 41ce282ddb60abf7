// Gestures on the input surface: tap, hold, release, drags and swipes.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::PointerPhase;
using platform::Time;
using platform::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::EngineTest;

namespace {

// Shared by the listener and the test bodies. It outlives a single test, so the fixture's
// constructor has to empty it.
std::vector<std::string> log;

// The casts cut the fraction off towards zero, so -50.5 is written as -50. That suits log text but
// not exact comparisons.
std::string Xy(Vector2 v) {
  return std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y));
}

// Subscribes to every gesture event and notes each with the frame it came in.
class Listener : public platform::Component {
 public:
  void OnTap() { Note("tap"); }
  void OnRelease() { Note("release"); }
  void OnHold() { Note("hold"); }
  void OnSwipe(SwipeType s) { Note(std::string("swipe ") + SwipeTypeName(s)); }
  void OnDrag(Vector2 v) { Note("drag " + Xy(v)); }
  void OnDragDelta(Vector2 v) { Note("delta " + Xy(v)); }

  // One listener takes all six events, so the log also shows the order in which different events
  // arrive within a frame.
  void SubscribeAll(InputManager& m) {
    m.OnTapEv.Subscribe(platform::Bind<&Listener::OnTap>(this));
    m.OnReleaseEv.Subscribe(platform::Bind<&Listener::OnRelease>(this));
    m.OnHoldEv.Subscribe(platform::Bind<&Listener::OnHold>(this));
    m.OnSwipeEv.Subscribe(platform::Bind<&Listener::OnSwipe>(this));
    m.OnDragEv.Subscribe(platform::Bind<&Listener::OnDrag>(this));
    m.OnDragEvDelta.Subscribe(platform::Bind<&Listener::OnDragDelta>(this));
  }

 private:
  // An entry reads like "tap@1": the event, then the number of the frame it was raised in.
  void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }
};

class InputManagerTest : public EngineTest {
 protected:
  InputManagerTest() {
    log.clear();
    GameObject::Create("Services")->AddComponent<UpdateService>();
    manager = MakeSurface("InputSurface");
    // The tests' distances are chosen around this value: a drag of 30 pixels ends in "swipe None",
    // one of 80 in a direction.
    manager->minSwipeDistance = 50.0f;
    GameObject::Create("listener")->AddComponent<Listener>()->SubscribeAll(*manager);
  }

  // Builds an invisible input surface: the image has alpha 0, and the low sorting order puts its
  // canvas behind those with higher orders. InputManager is added last, when the other components
  // are already on the object.
  static InputManager* MakeSurface(const char* name) {
    GameObject* surface = GameObject::Create(name);
    surface->AddComponent<platform::RectTransform>();
    surface->AddComponent<platform::Canvas>()->sortingOrder = -1000;
    surface->AddComponent<platform::RawImage>()->color.a = 0.0f;
    return surface->AddComponent<InputManager>();
  }

  // Queues the notifications of one frame and runs it.
  static void Frame(std::vector<std::pair<PointerPhase, Vector2>> steps, int id = 0) {
    // Queuing does not run a frame. The steps are all delivered by the one Step below and so carry
    // the same frame number in the log.
    for (auto& [phase, at] : steps) platform::Input::InjectPointer(id, phase, at);
    platform::Engine::Current().Step();
  }

  InputManager* manager = nullptr;
};

constexpr PointerPhase Down = PointerPhase::Down;
constexpr PointerPhase Move = PointerPhase::Move;
constexpr PointerPhase Up = PointerPhase::Up;

TEST_F(InputManagerTest, ThePressAndLiftWithoutMovementHoldsEveryFrameInBetween) {
  // The tap comes with the press itself, and the first hold follows one frame later. In frame 4
  // the lift is handled before the hold step, so there is no "hold@4".
  Frame({{Down, {100, 100}}});  // frame 1
  EXPECT_TRUE(manager->isHolding);
  Frames(2);                  // frames 2 and 3
  Frame({{Up, {100, 100}}});  // frame 4
  Frames(2);
  EXPECT_FALSE(manager->isHolding);
  EXPECT_THAT(log, ElementsAre("tap@1", "hold@2", "hold@3", "release@4"));
}

TEST_F(InputManagerTest, APressLiftedInTheSameFrameHoldsNever) {
  // The lift has already ended the hold when the first hold step would come in frame 2.
  Frame({{Down, {100, 100}}, {Up, {100, 100}}});
  Frames(3);
  EXPECT_THAT(log, ElementsAre("tap@1", "release@1"));
}

TEST_F(InputManagerTest, ASecondFingerRaisesNothingAndEitherLiftEndsTheHold) {
  Frame({{Down, {100, 100}}}, 0);
  Frame({{Down, {400, 100}}}, 1);  // ignored: one is held
  Frame({{Up, {400, 100}}}, 1);    // ends the hold though finger 0 is still down
  Frames(2);
  EXPECT_THAT(log, ElementsAre("tap@1", "hold@2", "release@3"));  // the up comes before the hold step
  EXPECT_FALSE(manager->isHolding);
}

// The move to 105 is too short to begin a drag and raises nothing, but it still counts as the
// previous position, so the first delta is 110 - 105 = 5. The drag values run from 110 instead: 0,
// then 120 - 110 = 10, then 140 - 110 = 30. The lift raises release first and then the swipe,
// which is None because 30 is below the minimum of 50.
TEST_F(InputManagerTest, DragsAreMeasuredFromWhereTheDragBeganAndDeltasPerNotification) {
  // Moves to 105, 110, 120, 140: the drag begins at 110, 10 px from the press.
  Frame({{Down, {100, 300}}, {Move, {105, 300}}, {Move, {110, 300}}, {Move, {120, 300}}, {Move, {140, 300}}});
  Frame({{Up, {140, 300}}});
  EXPECT_THAT(log, ElementsAre("tap@1", "drag 0,0@1", "delta 5,0@1", "drag 10,0@1", "delta 10,0@1", "drag 30,0@1",
                               "delta 20,0@1", "release@2", "swipe None@2"));
  EXPECT_EQ(manager->startDragPosition, Vector2(110, 300));
}

TEST_F(InputManagerTest, SwipeDirectionsFromTheDisplacement) {
  struct Case {
    Vector2 end;  // relative to the start
    SwipeType swipe;
  };
  // The displacement has to exceed the minimum: 50 gives None and 51 gives Up. Positive y is up.
  // The larger axis decides, so (51, -50.5) is Right, and a tie such as (60, 60) goes to the
  // vertical one.
  const std::vector<Case> cases = {
      {{80, 10}, SwipeType::Right}, {{-80, 0}, SwipeType::Left},  {{10, -60}, SwipeType::Down},
      {{60, 60}, SwipeType::Up},    {{30, -30}, SwipeType::None}, {{-60, -60}, SwipeType::Down},
      {{50, 0}, SwipeType::None},   {{0, 51}, SwipeType::Up},     {{51, -50.5f}, SwipeType::Right},
  };
  const Vector2 start{200, 400};
  for (const auto& c : cases) {
    SCOPED_TRACE(Xy(c.end));
    // SwipeOf is static and takes the minimum as an argument, so this check does not depend on the
    // fixture's surface.
    EXPECT_EQ(InputManager::SwipeOf(start, start + c.end, 50.0f), c.swipe);
  }
}

TEST_F(InputManagerTest, ADragEndingEightyPixelsRightOfItsBeginSwipesRight) {
  Frame({{Down, {100, 300}}, {Move, {110, 300}}});  // begins at 110
  // The end lies 190 - 110 = 80 to the right and 310 - 300 = 10 up from where the drag began, so
  // the horizontal axis wins and passes 50.
  Frame({{Move, {150, 305}}, {Move, {190, 310}}});
  Frame({{Up, {190, 310}}});
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "swipe Right@3");
  EXPECT_EQ(log[log.size() - 2], "release@3");
}

TEST_F(InputManagerTest, ClearKeepsOnlyTheDragDeltaSubscribers) {
  // Gestures are still recognised after this; only the subscriptions are gone. The remaining delta
  // of 20 is the move from the press at 100 to 120.
  manager->Clear();
  Frame({{Down, {100, 300}}, {Move, {120, 300}}});
  Frame({{Up, {120, 300}}});
  EXPECT_THAT(log, ElementsAre("delta 20,0@1"));
}

TEST_F(InputManagerTest, ALaterSurfaceRemovesItselfAndTheFirstPersists) {
  EXPECT_EQ(InputManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject()->scene(), &engine.scenes().persistentScene());
  // Held through a Ref because the object is about to be destroyed: the Ref then reads false,
  // where a raw pointer would dangle. For the rest of this frame the second surface still exists,
  // but Instance already stays with the first.
  platform::Ref<GameObject> second = MakeSurface("Second")->gameObject();
  EXPECT_EQ(InputManager::Instance(), manager);
  Frames(1);
  EXPECT_FALSE(second);

  // The same rule has to hold when the extra surface comes with a loaded scene, as it does each
  // time a level brings its own.
  engine.scenes().RegisterScene("Level", [](platform::Scene&) { MakeSurface("LevelSurface"); });
  engine.scenes().LoadScene("Level");
  Frames(1);
  EXPECT_EQ(InputManager::Instance(), manager);
  EXPECT_EQ(platform::FindObjectsOfType<InputManager>().size(), 1u);
}

TEST_F(InputManagerTest, ASurfaceDestroyedWhileHeldLeavesNoHoldBehind) {
  Frame({{Down, {100, 100}}});
  Frames(1);
  // No lift ever arrives here, so the destruction itself has to end the hold. The manager pointer
  // dangles from this line on and must not be used again in this test.
  platform::DestroyImmediate(manager->gameObject());
  Frames(3);
  EXPECT_THAT(log, ElementsAre("tap@1", "hold@2"));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(InputManagerTest, GesturesAreTraced) {
  std::vector<std::string> lines;
  engine.trace().AddListener([&](std::string_view, const std::string& line) { lines.push_back(line); });
  Frame({{Down, {100, 300}}, {Move, {110, 300}}, {Move, {130, 290}}});
  Frame({{Up, {130, 290}}});
  std::vector<std::string> tail;
  // Keeps only the part from the event name on, dropping whatever comes before it. A line without
  // "event" would make substr throw.
  for (const auto& l : lines) tail.push_back(l.substr(l.find("\"event\"")));
  // The drag begins at 110, 300, so the move to 130, 290 gives 20, -10. The delta is the same here
  // because the previous position was also 110, 300.
  EXPECT_THAT(
      tail, ElementsAre(R"("event":"tap"})", R"("event":"drag","x":0,"y":0})", R"("event":"drag_delta","x":10,"y":0})",
                        R"("event":"drag","x":20,"y":-10})", R"("event":"drag_delta","x":20,"y":-10})",
                        R"("event":"release"})", R"("event":"swipe","direction":"None"})"));
}

}  // namespace
