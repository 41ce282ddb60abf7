// The UI event system: which element a pointer reaches and the notifications it gets.

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/CanvasTest.h"

using platform::GameObject;
using platform::PointerEventData;
using platform::PointerPhase;
using platform::RectTransform;
using platform::Vector2;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::CanvasTest;

namespace {

// Feeds pointer events to the UI event system and checks the exact notifications that come out.
// Small probe components on boxes write a line per notification into this shared log, which the
// fixture empties before a test. The tests compare the log as a whole, so an extra notification or
// a wrong order fails too. The last tests ask Raycast directly, one of them comparing it with a
// plain walk over the scene after many kinds of change.
std::vector<std::string> log;

// The casts cut off fractions, so positions read as whole pixels in the log.
std::string Xy(Vector2 v) {
  return "(" + std::to_string(static_cast<int>(v.x)) + "," + std::to_string(static_cast<int>(v.y)) + ")";
}

// Notes presses, clicks and drags as "<object>.<what>", drags with position and delta.
class Probe : public platform::Component,
              public platform::IPointerDownHandler,
              public platform::IPointerUpHandler,
              public platform::IPointerClickHandler,
              public platform::IBeginDragHandler,
              public platform::IDragHandler,
              public platform::IEndDragHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Note("down" + Xy(e.position)); }
  void OnPointerUp(PointerEventData& e) override { Note("up" + Xy(e.position)); }
  void OnPointerClick(PointerEventData&) override { Note("click"); }
  // Records the press position as well, since a drag begins some way from where the finger went
  // down.
  void OnBeginDrag(PointerEventData& e) override {
    Note("beginDrag" + Xy(e.position) + " from " + Xy(e.pressPosition));
  }
  void OnDrag(PointerEventData& e) override { Note("drag" + Xy(e.position) + " by " + Xy(e.delta)); }
  void OnEndDrag(PointerEventData& e) override { Note("endDrag" + Xy(e.position)); }

 private:
  // The object's name comes first, so one log can show the order between several objects.
  void Note(const std::string& what) { log.push_back(gameObject()->name() + "." + what); }
};

// Takes clicks only.
class ClickOnly : public platform::Component, public platform::IPointerClickHandler {
 public:
  void OnPointerClick(PointerEventData&) override { log.push_back(gameObject()->name() + ".click"); }
};

// Takes presses and hover, no drags.
class PressProbe : public platform::Component,
                   public platform::IPointerDownHandler,
                   public platform::IPointerUpHandler,
                   public platform::IPointerEnterHandler,
                   public platform::IPointerExitHandler {
 public:
  void OnPointerDown(PointerEventData& e) override { Note("down" + Xy(e.position)); }
  void OnPointerUp(PointerEventData& e) override { Note("up" + Xy(e.position)); }
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }

 private:
  void Note(const std::string& what) { log.push_back(gameObject()->name() + "." + what); }
};

class UIEventSystemTest : public CanvasTest {
 protected:
  // The log belongs to the file and not to the fixture, so it would otherwise keep the lines of
  // the test before.
  UIEventSystemTest() { log.clear(); }

  Probe* ProbeBox(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    return Control<Probe>(name, x, y, w, h, parent);
  }
};

constexpr PointerPhase Down = PointerPhase::Down;
constexpr PointerPhase Move = PointerPhase::Move;
constexpr PointerPhase Up = PointerPhase::Up;

TEST_F(UIEventSystemTest, PressAndLiftOnAnElementGivesDownUpAndClick) {
  ProbeBox("box", 100, 100, 200, 100);
  // Sent on its own, so the first check can show that the down arrives at the press and does not
  // wait for the lift.
  Pointer({{Down, {150, 150}}});
  EXPECT_THAT(log, ElementsAre("box.down(150,150)"));
  // The lift is 14 px from the press, but without a move event no drag begins, and the click is
  // still given.
  Pointer({{Up, {160, 140}}});
  EXPECT_THAT(log, ElementsAre("box.down(150,150)", "box.up(160,140)", "box.click"));
}

TEST_F(UIEventSystemTest, TheTopmostRaycastTargetTakesThePointer) {
  struct Case {
    const char* what;
    // Changes the two overlapping boxes before the tap; the first row changes nothing and shows
    // the default order.
    std::function<void(GameObject* under, GameObject* over)> arrange;
    const char* receiver;  // null: nobody
  };
  const std::vector<Case> cases = {
      {"the later sibling is on top", [](GameObject*, GameObject*) {}, "over"},
      {"a later sibling that is no raycast target lets it through",
       [](GameObject*, GameObject* over) { over->GetComponent<platform::Image>()->raycastTarget = false; }, "under"},
      {"a disabled graphic lets it through",
       [](GameObject*, GameObject* over) { over->GetComponent<platform::Image>()->SetEnabled(false); }, "under"},
      {"an inactive element lets it through", [](GameObject*, GameObject* over) { over->SetActive(false); }, "under"},
      {"a raycast target without handlers blocks what lies below",
       [](GameObject*, GameObject* over) { platform::DestroyImmediate(over->GetComponent<Probe>()); }, nullptr},
      {"a higher sorting order beats hierarchy order",
       [](GameObject* under, GameObject*) { under->AddComponent<platform::Canvas>()->sortingOrder = 5; }, "under"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's constructor runs once for the whole test, so the log has to be emptied for
    // each row.
    log.clear();
    GameObject* under = Box("under", 0, 0, 300, 300);
    under->AddComponent<Probe>();
    // This box covers 100 to 400 both ways and the other 0 to 300, so the tap at (150, 150) lies
    // on both.
    GameObject* over = Box("over", 100, 100, 300, 300);
    over->AddComponent<Probe>();
    c.arrange(under, over);
    Pointer({{Down, {150, 150}}, {Up, {150, 150}}});
    if (c.receiver) {
      const std::string r = c.receiver;
      EXPECT_THAT(log, ElementsAre(r + ".down(150,150)", r + ".up(150,150)", r + ".click"));
    } else {
      // The bare graphic still takes the hit. The box below it is a sibling and not a parent, so
      // nothing is passed on to it.
      EXPECT_THAT(log, IsEmpty());
    }
    platform::DestroyImmediate(under);
    platform::DestroyImmediate(over);
  }
}

TEST_F(UIEventSystemTest, NotificationsBubbleUpToTheFirstObjectThatTakesThem) {
  GameObject* button = Box("button", 100, 100, 200, 80);
  int clicks = 0;
  auto* b = button->AddComponent<platform::Button>();
  b->onClick.Subscribe([&] { ++clicks; });
  // Positions are relative to the parent: the label starts at (110, 110) on the canvas, so the tap
  // at (120, 120) hits it and not the button's own graphic.
  GameObject* label = Box("label", 10, 10, 100, 40, button);
  label->AddComponent<platform::Text>()->SetText("Continue");

  Pointer({{Down, {120, 120}}, {Up, {120, 120}}});  // on the label
  EXPECT_EQ(clicks, 1);
  // The label is still hit and the tap still goes up to the button, which now ignores it, so the
  // count stays at 1.
  b->SetInteractable(false);
  Pointer({{Down, {120, 120}}, {Up, {120, 120}}});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystemTest, ClickNeedsTheLiftOverTheSameElement) {
  ProbeBox("a", 0, 0, 100, 100);
  ProbeBox("b", 200, 0, 100, 100);
  Box("c", 400, 0, 100, 100)->AddComponent<ClickOnly>();
  Pointer({{Down, {50, 50}}, {Up, {250, 50}}});   // lifted over b: a gets its up, nobody a click
  Pointer({{Down, {450, 50}}, {Up, {450, 50}}});  // no down handler: the click element is pressed
  // The up goes to the element that took the press, with the position of the lift, although the
  // finger is over the other box by then.
  EXPECT_THAT(log, ElementsAre("a.down(50,50)", "a.up(250,50)", "c.click"));
}

TEST_F(UIEventSystemTest, ADragBeginsTenPixelsFromThePressAndReportsEveryMove) {
  ProbeBox("pad", 0, 0, 540, 960);
  Pointer({{Down, {100, 100}}, {Move, {104, 103}}, {Move, {106, 107}}});  // 5 and 9.2 px away
  EXPECT_THAT(log, ElementsAre("pad.down(100,100)"));
  Pointer({{Move, {110, 100}}});  // exactly 10 px: the drag begins with this move
  // The last 10 px come with the lift and not with a move, so they show in the positions of the up
  // and the end, and there is no further drag line.
  Pointer({{Move, {130, 90}}, {Up, {140, 90}}});
  // The first delta, (4,-7), runs from the previous move at (106, 107) and not from the press. On
  // the lift the up comes before the end of the drag.
  EXPECT_THAT(log, ElementsAre("pad.down(100,100)", "pad.beginDrag(110,100) from (100,100)",
                               "pad.drag(110,100) by (4,-7)", "pad.drag(130,90) by (20,-10)", "pad.up(140,90)",
                               "pad.endDrag(140,90)"));  // no click after a drag
}

TEST_F(UIEventSystemTest, AnotherElementTakingTheDragEndsThePressWithoutAClick) {
  GameObject* list = Box("list", 0, 0, 540, 960);
  // Takes drags and nothing else, so the press stays with the child under the finger until the
  // drag begins.
  struct DragOnly : platform::Component,
                    platform::IBeginDragHandler,
                    platform::IDragHandler,
                    platform::IEndDragHandler {
    void OnBeginDrag(PointerEventData&) override { log.push_back("list.beginDrag"); }
    void OnDrag(PointerEventData&) override { log.push_back("list.drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("list.endDrag"); }
  };
  list->AddComponent<DragOnly>();
  Box("item", 100, 100, 200, 100, list)->AddComponent<ClickOnly>();
  Box("button", 100, 300, 200, 100, list)->AddComponent<PressProbe>();
  // The move covers 30 px, enough for a drag. The button has no drag handler, so the drag goes to
  // its parent, the list.
  Pointer({{Down, {150, 350}}, {Move, {150, 380}}, {Up, {150, 380}}});
  // The button gets its up with the move, between the start of the list's drag and its first step,
  // and not at the lift. The finger is still over the button, so the exit comes only after the
  // lift.
  EXPECT_THAT(log, ElementsAre("button.enter", "button.down(150,350)", "list.beginDrag", "button.up(150,380)",
                               "list.drag", "list.endDrag", "button.exit"));
  log.clear();
  Pointer({{Down, {150, 150}}, {Up, {150, 150}}});  // a plain tap on the item still clicks
  EXPECT_THAT(log, ElementsAre("item.click"));
}

TEST_F(UIEventSystemTest, EnterAndExitFollowTheHoveredObject) {
  GameObject* a = Box("a", 0, 0, 100, 100);
  a->AddComponent<PressProbe>();
  Box("b", 200, 0, 100, 100)->AddComponent<PressProbe>();
  // A child inside the first box, covering 10 to 30 both ways, so the pointer at (15, 15) is over
  // both.
  Box("inner", 10, 10, 20, 20, a)->AddComponent<PressProbe>();
  // Moving onto the child enters the child without leaving its parent, and moving back leaves the
  // child without entering the parent again. Going on to the second box then gives the parent its
  // exit.
  Pointer({{Down, {50, 50}}, {Move, {15, 15}}, {Move, {50, 50}}, {Move, {250, 50}}, {Move, {500, 500}}});
  Pointer({{Move, {250, 50}}, {Up, {250, 50}}});
  // The press belongs to the first box for the whole gesture, so it gets the up over the second
  // one. The lift also ends the hover, hence the last exit.
  EXPECT_THAT(log, ElementsAre("a.enter", "a.down(50,50)", "inner.enter", "inner.exit", "a.exit", "b.enter", "b.exit",
                               "b.enter", "a.up(250,50)", "b.exit"));
}

TEST_F(UIEventSystemTest, WhatNoControlCoversReachesTheFullScreenSurface) {
  GameObject* surface = Box("surface", 0, 0, 540, 960);
  // A graphic with zero alpha draws nothing but still takes hits, which lets a surface catch input
  // without being seen.
  surface->GetComponent<platform::Image>()->color.a = 0.0f;  // invisible, still a target
  surface->AddComponent<Probe>();
  ProbeBox("button", 100, 100, 100, 100);
  // The button was added later and lies on top, so the first tap is its own and the surface logs
  // just the second.
  Pointer({{Down, {150, 150}}, {Up, {150, 150}}, {Down, {400, 800}}, {Up, {400, 800}}});
  EXPECT_THAT(log, ElementsAre("button.down(150,150)", "button.up(150,150)", "button.click", "surface.down(400,800)",
                               "surface.up(400,800)", "surface.click"));
}

TEST_F(UIEventSystemTest, EachPointerHasItsOwnGesture) {
  ProbeBox("left", 0, 0, 270, 960);
  ProbeBox("right", 270, 0, 270, 960);
  // Injected with pointer ids, so two fingers can be mixed within one frame. The second finger
  // drags 50 px while the first one only presses and lifts.
  platform::Input::InjectPointer(0, Down, {100, 100});
  platform::Input::InjectPointer(1, Down, {400, 100});
  platform::Input::InjectPointer(1, Move, {400, 150});
  platform::Input::InjectPointer(0, Up, {100, 100});
  platform::Input::InjectPointer(1, Up, {300, 150});
  Frames(1);
  // The drag of the second finger does not spoil the click of the first, and the lines keep the
  // order of injection.
  EXPECT_THAT(log, ElementsAre("left.down(100,100)", "right.down(400,100)", "right.beginDrag(400,150) from (400,100)",
                               "right.drag(400,150) by (0,50)", "left.up(100,100)", "left.click", "right.up(300,150)",
                               "right.endDrag(300,150)"));
  // A lifted pointer has to be forgotten, or the table of pointers would grow with the gestures.
  EXPECT_EQ(engine.uiEvents().pointerCount(), 0u);
}

TEST_F(UIEventSystemTest, AnElementDestroyedInTheMiddleOfAGestureGetsNothingMore) {
  Probe* pad = ProbeBox("pad", 0, 0, 540, 960);
  Pointer({{Down, {100, 100}}, {Move, {130, 100}}});
  // Destroyed while it has both the press and the drag, so the event system must not keep using
  // it.
  platform::DestroyImmediate(pad->gameObject());
  // The gesture goes on without its element: neither the move nor the lift may add a line.
  Pointer({{Move, {160, 100}}, {Up, {160, 100}}});
  EXPECT_THAT(log,
              ElementsAre("pad.down(100,100)", "pad.beginDrag(130,100) from (100,100)", "pad.drag(130,100) by (30,0)"));
}

TEST_F(UIEventSystemTest, RaycastFindsTheTopmostTargetOrNothing) {
  GameObject* a = Box("a", 0, 0, 100, 100);
  GameObject* b = Box("b", 50, 50, 100, 100);
  // Asked right after the boxes are built, without a frame between, so the hit list has to be
  // current at once.
  EXPECT_EQ(platform::UIEventSystem::Raycast({10, 10}), a);
  // The boxes overlap from 50 to 100 both ways, and there the later sibling wins.
  EXPECT_EQ(platform::UIEventSystem::Raycast({75, 75}), b);
  EXPECT_EQ(platform::UIEventSystem::Raycast({300, 300}), nullptr);
}

}  // namespace

namespace {

// The hit list against the old definition: every active, enabled raycast target of the
// scene under the point, the highest sorting order first, then the last in hierarchy order.
GameObject* HitByWalkingTheScene(Vector2 point) {
  GameObject* best = nullptr;
  // The lowest possible start, so the first match is taken even when its sorting order is
  // negative.
  int bestOrder = std::numeric_limits<int>::min();
  platform::ForEachGameObject([&](GameObject& o) {
    // Takes the parents into account: an object that is active itself but lies under an inactive
    // one is skipped.
    if (!o.activeInHierarchy()) return;
    for (auto* graphic : o.GetComponents<platform::Graphic>()) {
      if (!graphic->raycastTarget || !graphic->isActiveAndEnabled() || !graphic->Contains(point)) continue;
      // The nearest canvas, on the object itself or above it, decides the order; without one it
      // counts as 0.
      const auto* canvas = o.GetComponentInParent<platform::Canvas>();
      const int order = canvas ? canvas->sortingOrder : 0;
      // Objects are visited in hierarchy order, so "equal or higher" lets the later of two equals
      // win. With a strict comparison the first one would stay on top.
      if (order >= bestOrder) {
        bestOrder = order;
        best = &o;
      }
    }
  });
  return best;
}

TEST_F(UIEventSystemTest, TheHitListStaysRightAcrossEnableDisableReparentDestroyAndSiblingOrder) {
  struct Case {
    const char* what;
    // Applied to freshly built boxes, so the rows do not build on each other.
    std::function<void(GameObject* a, GameObject* b, GameObject* c)> change;
    const char* expected;  // the hit at (60, 60); null: nothing
  };
  const std::vector<Case> cases = {
      {"as built: the last sibling", [](GameObject*, GameObject*, GameObject*) {}, "c"},
      {"disabled graphic",
       [](GameObject*, GameObject*, GameObject* c) { c->GetComponent<platform::Image>()->SetEnabled(false); }, "b"},
      {"disabled and enabled again",
       [](GameObject*, GameObject*, GameObject* c) {
         // Enabling again has to give the box its old place on top.
         c->GetComponent<platform::Image>()->SetEnabled(false);
         c->GetComponent<platform::Image>()->SetEnabled(true);
       },
       "c"},
      {"deactivated parent",
       [](GameObject*, GameObject* b, GameObject* c) {
         // Switches off the group and not the box itself, so the child's graphic has to leave the
         // hit list through its parent.
         b->transform()->parent()->gameObject()->SetActive(false);
         c->SetActive(false);
       },
       "a"},
      {"deactivated and activated again",
       [](GameObject* a, GameObject*, GameObject* c) {
         // The first box comes back at its place in the hierarchy. A list that put it at the end
         // when it was activated again would wrongly answer "a" here.
         a->SetActive(false);
         c->SetActive(false);
         a->SetActive(true);
       },
       "b"},
      {"moved first among its siblings",
       [](GameObject*, GameObject*, GameObject* c) { c->transform()->SetAsFirstSibling(); }, "b"},
      {"re-parented under an earlier object",
       [](GameObject* a, GameObject*, GameObject* c) { c->transform()->SetParent(a->transform(), false); }, "b"},
      {"re-parented into the later group",
       [](GameObject* a, GameObject* b, GameObject* c) {
         // Joining the group puts the first box after the second one, so the hit order changes
         // while both stay enabled.
         a->transform()->SetParent(b->transform()->parent(), false);         // after b
         // The group starts at (200, 200), so -200 both ways brings the box back over the tested
         // point.
         a->GetComponent<RectTransform>()->anchoredPosition = {-200, -200};  // where it was
         c->SetActive(false);
       },
       "a"},
      {"destroyed", [](GameObject*, GameObject*, GameObject* c) { platform::DestroyImmediate(c); }, "b"},
      {"a child graphic destroyed with its parent",
       [](GameObject*, GameObject* b, GameObject* c) {
         platform::DestroyImmediate(c);
         // Destroys the group, and the child's graphic has to leave the hit list along with it.
         platform::DestroyImmediate(b->transform()->parent()->gameObject());
       },
       "a"},
      {"a higher sorting order on the first",
       [](GameObject* a, GameObject*, GameObject*) { a->AddComponent<platform::Canvas>()->sortingOrder = 3; }, "a"},
      {"everything disabled",
       [](GameObject* a, GameObject* b, GameObject* c) {
         for (GameObject* o : {a, b, c}) o->GetComponent<platform::Image>()->SetEnabled(false);
       },
       nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // a directly under the canvas; b under a group after it; c the last root-level box.
    GameObject* a = Box("a", 0, 0, 100, 100);
    // Far from the tested point and no raycast target, so the group adds a level to the hierarchy
    // and is never hit itself.
    GameObject* group = Box("group", 200, 200, 10, 10);
    group->GetComponent<platform::Image>()->raycastTarget = false;
    // 200 - 150 puts the box at (50, 50), so (60, 60) lies on all three boxes until the row
    // changes something.
    GameObject* b = Box("b", -150, -150, 100, 100, group);
    GameObject* c = Box("c", 20, 20, 100, 100);
    k.change(a, b, c);
    GameObject* hit = platform::UIEventSystem::Raycast({60, 60});
    // Checked against the walk and then against the written name, so a mistake shared by the list
    // and the walk would still show.
    EXPECT_EQ(hit, HitByWalkingTheScene({60, 60}));
    // Compares names with "nothing" standing for null, which gives a readable failure and avoids
    // reading the name of a null object.
    EXPECT_EQ(hit ? hit->name() : std::string("nothing"), k.expected ? k.expected : "nothing");
    // Removes everything the row built in one go; the count then shows whether each graphic left
    // the hit list.
    platform::DestroyImmediate(canvas);
    EXPECT_EQ(engine.uiEvents().hitTargetCount(), 0u);
    // The fixture's canvas was just destroyed, so the next row needs a new one to build on.
    canvas = testing_support::CreateCanvas();
  }
}

}  // namespace
