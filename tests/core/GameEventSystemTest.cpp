// The event bus: order, identity, removals during a walk, nesting, failures, the manager.

#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/DefaultGameEventSystemManager.h"
#include "core/FailedPopupClosedEvent.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/ForceReloadLevelEvent.h"
#include "core/GameEventSystem.h"
#include "core/LevelCompletedEvent.h"
#include "core/LevelLoadedEvent.h"
#include "core/SuccessPopupClosedEvent.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"

using EventSystem::GameEvent;
using EventSystem::GameEventSystem;
using EventSystem::LevelCompletedEvent;
using EventSystem::LevelLoadedEvent;
using EventSystem::SuccessPopupClosedEvent;
using platform::Action;
using platform::Bind;
using platform::Callback;
using platform::GameObject;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::EngineTest;

namespace {

// Shared by all listeners so that the order across objects is visible. The fixture empties it
// before each test, and tests clear it between dispatches they check separately.
std::vector<std::string> calls;

// A handler object whose methods record "<name>.<method>" and may run a hook first.
class Listener : public platform::Component {
 public:
  std::function<void()> onCall;  // runs inside every handler call, before it records
  void OnLoaded() { Record("OnLoaded"); }
  void OnCompleted() { Record("OnCompleted"); }
  void OnOverride(const ForceOverrideUserLevelEvent& e) { Record("OnOverride " + std::to_string(e.LevelsToModify())); }
  void OnAnyEvent(const GameEvent&) { Record("OnAnyEvent"); }
  void OnSuccess(const SuccessPopupClosedEvent&) { Record("OnSuccess"); }

 private:
  void Record(const std::string& what) {
    // Because the hook comes first, handlers called by a nested dispatch are recorded before the
    // one that started it, and a hook that throws leaves no record of its own handler.
    if (onCall) onCall();
    calls.push_back(gameObject()->name() + "." + what);
  }
};

class GameEventSystemTest : public EngineTest {
 protected:
  GameEventSystemTest() { calls.clear(); }
  static Listener* Make(const char* name) { return GameObject::Create(name)->AddComponent<Listener>(); }
  // Builds a new Action on each call, so a removal through it succeeds only if the bus compares
  // the bound object and method rather than the Action instance.
  static Action Loaded(Listener* l) { return Bind<&Listener::OnLoaded>(l); }

  GameEventSystem bus;
};

TEST_F(GameEventSystemTest, DispatchWithoutSubscribersReturnsFalse) {
  EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 0u);
}

TEST_F(GameEventSystemTest, AClassNoBusWasEverSubscribedToFindsNoOtherClassesList) {
  // Declared locally so that nothing else can subscribe to it. Six other classes get lists first,
  // so a lookup that fell back to a wrong list would find a handler to call or remove.
  struct NeverSubscribedEvent : GameEvent {};
  Listener* a = Make("a");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelCompletedEvent>(Loaded(a));
  bus.AddEventListener<SuccessPopupClosedEvent>(Loaded(a));
  bus.AddEventListener<EventSystem::FailedPopupClosedEvent>(Loaded(a));
  bus.AddEventListener<ForceReloadLevelEvent>(Loaded(a));
  bus.AddEventListener<ForceOverrideUserLevelEvent>(Loaded(a));
  EXPECT_FALSE(bus.Dispatch(NeverSubscribedEvent{}));
  bus.RemoveEvent<NeverSubscribedEvent>(Loaded(a));
  EXPECT_EQ(bus.SlotCount<NeverSubscribedEvent>(), 0u);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));  // the removal did not reach another list
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded"));
}

TEST_F(GameEventSystemTest, HandlersRunInSubscriptionOrderAndTheResultSaysWhetherAnyRan) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  // Subscribed b before a, against the order of creation, so the expected calls can only come from
  // the order of subscription.
  bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<ForceOverrideUserLevelEvent>(Bind<&Listener::OnOverride>(a));

  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_TRUE(bus.Dispatch(ForceOverrideUserLevelEvent(-1)));
  EXPECT_FALSE(bus.Dispatch(LevelCompletedEvent{}));
  EXPECT_THAT(calls, ElementsAre("b.OnLoaded", "a.OnLoaded", "a.OnOverride -1"));
}

TEST_F(GameEventSystemTest, AnEmptiedSlotStaysUntilTheNextDispatchEnds) {
  Listener* a = Make("a");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.RemoveEvent<LevelLoadedEvent>(Loaded(a));
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 1u);  // emptied, not compacted

  // An emptied slot does not count as a handler that ran, so the result is false; the end of this
  // dispatch then drops the slot.
  EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 0u);
}

TEST_F(GameEventSystemTest, ADispatchOfAnyClassCompactsEveryList) {
  Listener* a = Make("a");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.RemoveEvent<LevelLoadedEvent>(Loaded(a));
  // This class has no handlers, yet ending its dispatch still compacts the other list from two
  // slots to one.
  bus.Dispatch(LevelCompletedEvent{});
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 1u);
}

TEST_F(GameEventSystemTest, TheSameHandlerTwiceIsCalledTwiceAndOneRemovalLeavesOneCall) {
  Listener* a = Make("a");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_EQ(calls.size(), 2u);

  calls.clear();
  // Removal empties one matching slot per call, so each subscription of a repeated handler needs a
  // removal of its own.
  bus.RemoveEvent<LevelLoadedEvent>(Loaded(a));
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded"));
}

TEST_F(GameEventSystemTest, RemovalFindsHandlersByObjectAndMethod) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  // Each row tries one removal against a single subscription of a's OnLoaded; stillCalled says
  // whether that subscription should survive it.
  struct Case {
    const char* what;
    std::function<void()> remove;
    bool stillCalled;
  };
  const std::vector<Case> cases = {
      {"fresh handler, same object and method", [&] { bus.RemoveEvent<LevelLoadedEvent>(Loaded(a)); }, false},
      {"same method of another object", [&] { bus.RemoveEvent<LevelLoadedEvent>(Loaded(b)); }, true},
      {"another method of the same object", [&] { bus.RemoveEvent<LevelLoadedEvent>(Bind<&Listener::OnCompleted>(a)); },
       true},
      {"same handler under another event class", [&] { bus.RemoveEvent<LevelCompletedEvent>(Loaded(a)); }, true},
      {"a one-argument handler for the class",
       [&] { bus.RemoveEventListener<LevelLoadedEvent>(Bind<&Listener::OnAnyEvent>(a)); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each row from an empty bus, so a subscription that survived the previous row cannot
    // add a second call.
    bus.Clear();
    calls.clear();
    bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
    c.remove();
    EXPECT_EQ(bus.Dispatch(LevelLoadedEvent{}), c.stillCalled);
    EXPECT_EQ(calls.size(), c.stillCalled ? 1u : 0u);
  }
}

TEST_F(GameEventSystemTest, OneArgumentHandlersAreRemovedByRemoveEventListener) {
  Listener* a = Make("a");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  // Handlers with and without an argument share one list and run in subscription order, but each
  // kind has its own removal method.
  bus.AddEventListener<LevelLoadedEvent>(Bind<&Listener::OnAnyEvent>(a));
  bus.RemoveEvent<LevelLoadedEvent>(Bind<&Listener::OnCompleted>(a));  // another method: no match
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded", "a.OnAnyEvent"));

  calls.clear();
  bus.RemoveEventListener<LevelLoadedEvent>(Bind<&Listener::OnAnyEvent>(a));
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded"));
}

TEST_F(GameEventSystemTest, TheKeyIsTheNamedClassNotTheRunTimeClass) {
  Listener* a = Make("a");
  bus.AddEventListener<SuccessPopupClosedEvent>(Bind<&Listener::OnSuccess>(a));
  bus.AddEventListener<GameEvent>(Bind<&Listener::OnAnyEvent>(a));

  const SuccessPopupClosedEvent success;
  // The same object is dispatched twice. The class is taken from the static type of the argument,
  // so passing it through a base reference changes which list is walked.
  const GameEvent& asBase = success;
  EXPECT_TRUE(bus.Dispatch(asBase));  // dispatched as a GameEvent: only the base handler
  EXPECT_THAT(calls, ElementsAre("a.OnAnyEvent"));

  calls.clear();
  EXPECT_TRUE(bus.Dispatch(success));  // as the derived class: only the derived handler
  EXPECT_THAT(calls, ElementsAre("a.OnSuccess"));
}

TEST_F(GameEventSystemTest, AHandlerThatRemovesItselfRunsOnceAndTheRestStillRun) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  // The handler empties its own slot while running. It still records its call, the walk goes on to
  // b, and the slot is dropped when the dispatch ends.
  a->onCall = [&] { bus.RemoveEvent<LevelLoadedEvent>(Loaded(a)); };

  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded", "b.OnLoaded"));
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 1u);

  calls.clear();
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("b.OnLoaded"));
}

TEST_F(GameEventSystemTest, AHandlerRemovedLaterInTheWalkIsNotCalledByIt) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(c));
  // b's slot is emptied after the walk has started but before it is reached, so the walk must look
  // at each slot when it gets there and not rely on a copy taken at the start.
  a->onCall = [&] { bus.RemoveEvent<LevelLoadedEvent>(Loaded(b)); };

  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded", "c.OnLoaded"));
}

TEST_F(GameEventSystemTest, NestedDispatchesRunDepthFirstAndCompactOnlyAtTheOutermostEnd) {
  Listener* flow = Make("flow");
  Listener* user = Make("user");
  Listener* other = Make("other");
  bus.AddEventListener<SuccessPopupClosedEvent>(Bind<&Listener::OnSuccess>(flow));
  bus.AddEventListener<SuccessPopupClosedEvent>(Bind<&Listener::OnSuccess>(other));
  bus.AddEventListener<ForceOverrideUserLevelEvent>(Bind<&Listener::OnOverride>(user));
  bus.AddEventListener<ForceReloadLevelEvent>(Bind<&Listener::OnLoaded>(flow));
  bus.AddEventListener<ForceReloadLevelEvent>(Bind<&Listener::OnLoaded>(user));

  std::vector<std::size_t> slotsSeen;
  std::vector<int> depthSeen;
  // flow also handles the reload, at depth 2, where this hook must return at once; otherwise it
  // would dispatch the reload again from inside itself without end.
  flow->onCall = [&] {
    if (bus.DispatchDepth() != 1) return;  // only the outer success handler nests
    bus.Dispatch(ForceOverrideUserLevelEvent(1));
    bus.Dispatch(ForceReloadLevelEvent{});
    // user was removed during the reload that just ended, yet both slots are still there because
    // the outer dispatch is running.
    slotsSeen.push_back(bus.SlotCount<ForceReloadLevelEvent>());
  };
  user->onCall = [&] {
    depthSeen.push_back(bus.DispatchDepth());
    // The hook runs before recording, so calls is empty on user's first call and holds
    // "user.OnOverride 1" and "flow.OnLoaded" on its second. The size of 2 therefore picks out the
    // reload call.
    if (bus.DispatchDepth() == 2 && calls.size() == 2) {
      bus.RemoveEvent<ForceReloadLevelEvent>(Bind<&Listener::OnLoaded>(user));  // in the inner reload
    }
  };

  bus.Dispatch(SuccessPopupClosedEvent{});
  // The inner calls come first because flow records its own success only after its hook returns;
  // other, next in the outer list, runs last.
  EXPECT_THAT(calls,
              ElementsAre("user.OnOverride 1", "flow.OnLoaded", "user.OnLoaded", "flow.OnSuccess", "other.OnSuccess"));
  // Both inner dispatches run at depth 2, since the first has ended before the second begins.
  EXPECT_THAT(depthSeen, ElementsAre(2, 2));
  EXPECT_THAT(slotsSeen, ElementsAre(2u));  // the inner dispatches ended inside the outer one
  EXPECT_EQ(bus.SlotCount<ForceReloadLevelEvent>(), 1u);
  EXPECT_EQ(bus.DispatchDepth(), 0);
}

TEST_F(GameEventSystemTest, AFailingHandlerStopsTheDispatchButLeavesTheBusWorking) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  Listener* c = Make("c");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(c));
  // b removes a and then fails before recording, so one emptied slot is waiting for compaction
  // when the exception leaves the dispatch.
  b->onCall = [&] {
    bus.RemoveEvent<LevelLoadedEvent>(Loaded(a));
    throw std::runtime_error("handler failed");
  };

  EXPECT_THROW(bus.Dispatch(LevelLoadedEvent{}), std::runtime_error);
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded"));  // c was not called
  // The depth must be restored while unwinding; if it stayed at 1, later dispatches would look
  // nested and the lists would no longer be compacted.
  EXPECT_EQ(bus.DispatchDepth(), 0);
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 2u);  // compacted on the way out

  b->onCall = nullptr;
  calls.clear();
  // A failure does not unsubscribe the handler: b runs again once its hook is gone, and c is
  // reached.
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_THAT(calls, ElementsAre("b.OnLoaded", "c.OnLoaded"));
}

TEST_F(GameEventSystemTest, AHandlerSubscribedDuringADispatchRunsFromTheNextOne) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  a->onCall = [&] {
    // The count guard adds b once; in the second dispatch there are already two slots, so a does
    // not subscribe it again.
    if (bus.SlotCount<LevelLoadedEvent>() == 1) bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  };
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded"));
  calls.clear();
  bus.Dispatch(LevelLoadedEvent{});
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded", "b.OnLoaded"));
}

TEST_F(GameEventSystemTest, AHandlerThatRemovesItselfIsNotDestroyedWhileItRuns) {
  // The lambda's captured text lives in its closure, which the slot and `key` share. The
  // handler lets go of `key` while removing itself, so reading the text afterwards would be
  // a use after free if emptying the slot destroyed the invoker at once.
  std::vector<std::string> seen;
  Action key;
  const std::string text = "a text long enough to live on the heap, not in the string itself";
  // Captures key by reference so the closure can give up the outside handle, and text by value so
  // that it lives in the closure whose lifetime is being tested.
  key = [&bus = bus, &key, &seen, text] {
    {
      // Moving key into a local of this inner block destroys that handle before text is read. With
      // the slot emptied as well, only the bus can still keep the closure alive.
      const Action last = std::move(key);
      bus.RemoveEvent<LevelLoadedEvent>(last);
    }
    seen.push_back(text);
  };
  bus.AddEventListener<LevelLoadedEvent>(key);
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_THAT(seen, ElementsAre(text));
  EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
}

TEST_F(GameEventSystemTest, AHandlerThatGrowsItsOwnListKeepsRunningWhileItsSlotMoves) {
  // Slots hold their handlers inline, so subscribing during the walk moves them, the
  // running one included; its closure (and the text in it) must stay where it is.
  Listener* a = Make("a");
  std::vector<std::string> seen;
  const std::string text = "a text long enough to live on the heap, not in the string itself";
  bus.AddEventListener<LevelLoadedEvent>(Action([&bus = bus, &seen, a, text] {
    // True only in the first call, when this handler is alone in the list, so the second dispatch
    // does not add another 64.
    if (bus.SlotCount<LevelLoadedEvent>() == 1) {
      for (int i = 0; i < 64; ++i) bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
    }
    seen.push_back(text);
  }));
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_THAT(seen, ElementsAre(text));
  EXPECT_THAT(calls, IsEmpty());  // the new slots wait for the next dispatch
  // Now all 65 slots run: 64 calls to a's OnLoaded, plus the lambda's second visit to seen.
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_EQ(calls.size(), 64u);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(GameEventSystemTest, ClearForgetsEverySubscription) {
  Listener* a = Make("a");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelCompletedEvent>(Bind<&Listener::OnCompleted>(a));
  // Leaves an emptied slot in this list, so Clear meets one list with a live handler and one
  // waiting for compaction.
  bus.RemoveEvent<LevelCompletedEvent>(Bind<&Listener::OnCompleted>(a));
  bus.Clear();
  EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_FALSE(bus.Dispatch(LevelCompletedEvent{}));
  EXPECT_THAT(calls, IsEmpty());

  // Clearing is not final: the bus accepts new subscriptions and delivers to them.
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
}

TEST_F(GameEventSystemTest, ClearDuringADispatchLetsTheRunningWalkFinish) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  // The removal before Clear leaves an emptied slot in the list being walked, so the end of the
  // dispatch has to cope with a pending compaction on a bus that was cleared meanwhile.
  a->onCall = [&] {
    bus.RemoveEvent<LevelLoadedEvent>(Loaded(a));
    bus.Clear();
  };
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_THAT(calls, ElementsAre("a.OnLoaded", "b.OnLoaded"));  // the list it walks is kept
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 0u);
  EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));
}

TEST_F(GameEventSystemTest, HandlersOfDestroyedObjectsAreSkippedAndDropped) {
  Listener* a = Make("a");
  Listener* b = Make("b");
  bus.AddEventListener<LevelLoadedEvent>(Loaded(a));
  bus.AddEventListener<LevelLoadedEvent>(Loaded(b));
  // Nothing unsubscribes a; its slot is recognised as dead during the dispatch, passed over
  // without a call, and dropped by the compaction at the end.
  platform::DestroyImmediate(a->gameObject());
  EXPECT_TRUE(bus.Dispatch(LevelLoadedEvent{}));
  EXPECT_THAT(calls, ElementsAre("b.OnLoaded"));
  EXPECT_EQ(bus.SlotCount<LevelLoadedEvent>(), 1u);

  platform::DestroyImmediate(b->gameObject());
  // A list holding only dead handlers gives false, the same answer as having no subscribers.
  EXPECT_FALSE(bus.Dispatch(LevelLoadedEvent{}));  // nothing was called
}

TEST_F(GameEventSystemTest, ForceOverrideUserLevelEventKeepsItsValue) {
  // Negative numbers and zero are included because the event must carry the value unchanged,
  // without clamping.
  for (int v : {-1, 0, 1, 7}) EXPECT_EQ(ForceOverrideUserLevelEvent(v).LevelsToModify(), v);
}

TEST_F(GameEventSystemTest, EachDispatchIsTracedWithItsClassAndFields) {
  std::vector<std::string> lines;
  // Keeps only lines of the bus kind, so other trace output from the engine cannot disturb the
  // count.
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event == "bus") lines.push_back(line);
  });
  bus.Dispatch(ForceOverrideUserLevelEvent(-1));
  bus.Dispatch(EventSystem::FailedPopupClosedEvent{});
  bus.Dispatch(ForceReloadLevelEvent{});
  // Stops here on a wrong count, since the checks below index into lines. None of the three events
  // has a subscriber, so tracing does not depend on a handler running.
  ASSERT_EQ(lines.size(), 3u);
  // A substring is matched because other text may come before the event field; the closing brace
  // in the pattern shows that no further field follows.
  EXPECT_THAT(lines[0],
              testing::HasSubstr(R"("event":"bus","class":"ForceOverrideUserLevelEvent","LevelsToModify":-1})"));
  EXPECT_THAT(lines[1], testing::HasSubstr(R"("event":"bus","class":"FailedPopupClosedEvent"})"));
  EXPECT_THAT(lines[2], testing::HasSubstr(R"("event":"bus","class":"ForceReloadLevelEvent"})"));
}

TEST_F(GameEventSystemTest, TheManagerOwnsItsBusFromCreationAndTheLastAwakeIsInstance) {
  GameObject* inactive = GameObject::Create("inactive");
  // Adding the component to an inactive object holds back its Awake, which separates the two
  // steps: the bus exists from construction, while Instance is set only by Awake.
  inactive->SetActive(false);
  auto* early = inactive->AddComponent<DefaultGameEventSystemManager>();
  Listener* a = Make("a");
  early->GameEventSystem().AddEventListener<LevelLoadedEvent>(Loaded(a));  // usable before Awake
  EXPECT_TRUE(early->GameEventSystem().Dispatch(LevelLoadedEvent{}));
  EXPECT_EQ(DefaultGameEventSystemManager::Instance(), nullptr);

  auto* first = GameObject::Create("first")->AddComponent<DefaultGameEventSystemManager>();
  EXPECT_EQ(DefaultGameEventSystemManager::Instance(), first);
  auto* second = GameObject::Create("second")->AddComponent<DefaultGameEventSystemManager>();
  EXPECT_EQ(DefaultGameEventSystemManager::Instance(), second);
  IGameEventSystemManager& asInterface = *second;
  // Compares addresses: the interface must hand out the same bus as the concrete class, or
  // subscribers and senders could end up on different ones.
  EXPECT_EQ(&asInterface.GameEventSystem(), &second->GameEventSystem());

  platform::DestroyImmediate(second->gameObject());
  EXPECT_EQ(DefaultGameEventSystemManager::Instance(), nullptr);  // never falls back to the first
}

}  // namespace
