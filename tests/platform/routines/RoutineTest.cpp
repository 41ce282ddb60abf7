// Component routines and the routine scheduler: when each wait resumes, what stops a
// routine, and what happens when routines change the world while they run.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/Objects.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/runtime/Time.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Routine;
using platform::RoutineHandle;
using platform::RoutineScheduler;
using platform::Segment;
using platform::Time;
using platform::WaitForEndOfFrame;
using platform::WaitForNextFrame;
using platform::WaitForSeconds;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::AssertionFailure;
using testing_support::EngineTest;

namespace {

std::vector<std::string> log;

void Note(const std::string& what) { log.push_back(what + "@" + std::to_string(Time::frameCount())); }

// Notes every frame callback, and can run a hook inside Update or LateUpdate.
class Host : public platform::Component {
 public:
  std::function<void()> inUpdate;
  bool noteFrames = false;  // Update and LateUpdate
  bool noteFixed = false;
  void Update() override {
    if (noteFrames) Note("Update");
    if (inUpdate) std::exchange(inUpdate, nullptr)();
  }
  void LateUpdate() override {
    if (noteFrames) Note("LateUpdate");
  }
  void FixedUpdate() override {
    if (noteFixed) Note("FixedUpdate");
  }
};

// Notes its own destruction: a local of a routine shows when the routine's frame goes.
struct Token {
  std::string name;
  ~Token() { log.push_back(name + " destroyed"); }
};

Routine Steps(std::string name, int count) {
  Note(name + " 0");
  for (int i = 1; i <= count; ++i) {
    co_await WaitForNextFrame();
    Note(name + " " + std::to_string(i));
  }
}

Routine Forever(std::string name) {
  Token token{name};
  for (;;) {
    Note(name);
    co_await WaitForNextFrame();
  }
}

Routine AfterSeconds(float seconds, std::string name) {
  co_await WaitForSeconds(seconds);
  Note(name);
}

Routine Once(std::function<void()> body) {
  body();
  co_return;
}

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() { log.clear(); }
  static Host* Make(const char* name) { return GameObject::Create(name)->AddComponent<Host>(); }
};

// ---- component routines ----------------------------------------------------------------

TEST_F(RoutineTest, TheFirstStepRunsInsideStartAndEachNextFrameWaitAfterThatFramesUpdate) {
  Host* host = Make("host");
  host->noteFrames = true;
  Frames(1);
  log.clear();
  host->StartRoutine(Steps("r", 2));
  EXPECT_THAT(log, ElementsAre("r 0@1"));
  Frames(3);
  EXPECT_THAT(log, ElementsAre("r 0@1", "Update@2", "r 1@2", "LateUpdate@2", "Update@3", "r 2@3", "LateUpdate@3",
                               "Update@4", "LateUpdate@4"));
}

TEST_F(RoutineTest, ARoutineStartedInUpdateWaitsForTheNextFrame) {
  Host* host = Make("host");
  Frames(1);
  host->inUpdate = [host] { host->StartRoutine(Steps("r", 1)); };
  Frames(2);
  EXPECT_THAT(log, ElementsAre("r 0@2", "r 1@3"));
}

TEST_F(RoutineTest, WaitForSecondsResumesAtTheFirstFrameThatReachesTheTime) {
  // Frames last 1/60 s; a routine started at time t resumes in the first frame whose time is
  // at least t + seconds, and never in the frame it started in.
  struct Case {
    float seconds;
    float timeScale;
    int frame;  // frames after the start
  };
  const std::vector<Case> cases = {
      {0.0f, 1.0f, 1},   {1.0f / 60.0f, 1.0f, 1}, {0.02f, 1.0f, 2}, {0.5f, 1.0f, 30},
      {2.0f, 1.0f, 120}, {0.5f, 0.5f, 60},        {0.1f, 2.0f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.seconds << " s at time scale " << c.timeScale);
    log.clear();
    Time::SetTimeScale(c.timeScale);
    Host* host = Make("host");
    Frames(1);
    const int start = Time::frameCount();
    host->StartRoutine(AfterSeconds(c.seconds, "done"));
    Frames(c.frame + 2);
    EXPECT_THAT(log, ElementsAre("done@" + std::to_string(start + c.frame)));
    platform::DestroyImmediate(host->gameObject());
  }
  Time::SetTimeScale(1.0f);
}

TEST_F(RoutineTest, WaitForEndOfFrameResumesAfterLateUpdateAndBeforePendingDestroys) {
  Host* host = Make("host");
  host->noteFrames = true;
  GameObject* victim = GameObject::Create("victim");
  platform::Ref<GameObject> victimRef(victim);
  Frames(1);
  log.clear();
  host->inUpdate = [&] {
    host->StartRoutine([](GameObject* v) -> Routine {
      co_await WaitForEndOfFrame();
      Note("end of frame");
      platform::Destroy(v);  // deferred destroys of this frame still follow
      co_await WaitForEndOfFrame();
      Note("end of next frame");
    }(victim));
  };
  Frames(1);
  EXPECT_THAT(log, ElementsAre("Update@2", "LateUpdate@2", "end of frame@2"));
  EXPECT_FALSE(victimRef);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("Update@2", "LateUpdate@2", "end of frame@2", "Update@3", "LateUpdate@3",
                               "end of next frame@3"));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesForGoodButDisablingDoesNot) {
  Host* host = Make("host");
  host->StartRoutine(Forever("r"));
  host->SetEnabled(false);
  Frames(2);
  EXPECT_THAT(log, ElementsAre("r@0", "r@1", "r@2"));

  host->gameObject()->SetActive(false);
  EXPECT_THAT(log, ElementsAre("r@0", "r@1", "r@2", "r destroyed"));  // the frame goes at once
  host->gameObject()->SetActive(true);
  Frames(2);
  EXPECT_EQ(log.size(), 4u);
}

TEST_F(RoutineTest, DeactivatingAParentStopsTheRoutinesOfItsChildren) {
  GameObject* parent = GameObject::Create("parent");
  Host* child = GameObject::Create("child", parent->transform())->AddComponent<Host>();
  child->StartRoutine(Forever("child"));
  parent->SetActive(false);
  EXPECT_THAT(log, ElementsAre("child@0", "child destroyed"));
}

TEST_F(RoutineTest, DestroyingTheComponentOrItsObjectStopsItsRoutines) {
  Host* a = Make("a");
  Host* b = Make("b");
  Host* keep = b->gameObject()->AddComponent<Host>();
  a->StartRoutine(Forever("a"));
  b->StartRoutine(Forever("b"));
  keep->StartRoutine(Forever("keep"));
  log.clear();

  platform::Destroy(b);  // the component alone, at the end of the frame
  platform::Destroy(a->gameObject());
  Frames(1);
  EXPECT_THAT(log, ElementsAre("a@1", "b@1", "keep@1", "b destroyed", "a destroyed"));
  log.clear();
  Frames(1);
  EXPECT_THAT(log, ElementsAre("keep@2"));
}

TEST_F(RoutineTest, ARoutineThatDeactivatesItsObjectFinishesItsStepAndNeverResumes) {
  Host* host = Make("host");
  host->StartRoutine([](Host* self) -> Routine {
    Token token{"r"};
    co_await WaitForNextFrame();
    self->gameObject()->SetActive(false);
    Note("after deactivation");  // the step goes on to its next wait
    co_await WaitForNextFrame();
    Note("never");
  }(host));
  Frames(3);
  EXPECT_THAT(log, ElementsAre("after deactivation@1", "r destroyed"));
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectAtOnceIsNotResumedAgain) {
  Host* host = Make("host");
  host->StartRoutine([](Host* self) -> Routine {
    co_await WaitForNextFrame();
    platform::DestroyImmediate(self->gameObject());  // self is gone from here on
    Note("destroyed its object");
    co_await WaitForNextFrame();
    Note("never");
  }(host));
  Frames(3);
  EXPECT_THAT(log, ElementsAre("destroyed its object@1"));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, NothingStartsOnAnInactiveObject) {
  testing_support::LogCapture captured;
  Host* host = Make("sleeper");
  host->gameObject()->SetActive(false);
  const RoutineHandle handle = host->StartRoutine(Steps("r", 1));
  EXPECT_TRUE(handle.IsNull());
  Frames(2);
  EXPECT_THAT(log, IsEmpty());
  EXPECT_TRUE(captured.Contains("sleeper", platform::LogLevel::Error));
}

TEST_F(RoutineTest, StopRoutineStopsOneRoutineOfThatComponentOnly) {
  Host* a = Make("a");
  Host* b = Make("b");
  const RoutineHandle first = a->StartRoutine(Forever("a1"));
  a->StartRoutine(Forever("a2"));
  b->StopRoutine(first);  // not b's: ignored
  Frames(1);
  a->StopRoutine(first);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("a1@0", "a2@0", "a1@1", "a2@1", "a1 destroyed", "a2@2"));
  a->StopAllRoutines();
  Frames(1);
  EXPECT_EQ(log.back(), "a2 destroyed");
}

TEST_F(RoutineTest, AFailingRoutineEndsAndTheExceptionLeavesTheFrame) {
  Host* host = Make("host");
  host->StartRoutine([]() -> Routine {
    Token token{"failing"};
    co_await WaitForNextFrame();
    throw std::runtime_error("routine failed");
  }());
  host->StartRoutine(Forever("other"));
  EXPECT_THROW(Frames(1), std::runtime_error);
  EXPECT_THAT(log, ElementsAre("other@0", "failing destroyed"));
  log.clear();
  Frames(1);  // the failed routine is gone, the others go on
  EXPECT_THAT(log, ElementsAre("other@2"));
}

TEST_F(RoutineTest, AFailingFirstStepLeavesTheStartingCall) {
  Host* host = Make("host");
  EXPECT_THROW(host->StartRoutine(Once([] { throw std::runtime_error("first step failed"); })), std::runtime_error);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

// ---- the scheduler ---------------------------------------------------------------------

TEST_F(RoutineTest, SchedulerSegmentsRunAfterTheirCallbacksInFrameOrder) {
  Host* host = Make("host");
  host->noteFrames = true;
  host->noteFixed = true;
  Frames(1);
  RoutineScheduler::RunRoutine(Forever("fixed"), Segment::FixedUpdate);
  RoutineScheduler::RunRoutine(Forever("late"), Segment::LateUpdate);
  RoutineScheduler::RunRoutine(Forever("update"), Segment::Update);
  host->StartRoutine(Forever("component"));
  log.clear();
  // Frame 2 of 1/60 s holds one physics step of 0.02 s (the clock passes 0.02 at 0.0333).
  Frames(1);
  EXPECT_THAT(log,
              ElementsAre("FixedUpdate@2", "fixed@2", "Update@2", "component@2", "update@2", "LateUpdate@2", "late@2"));
}

TEST_F(RoutineTest, AOneFrameWaitInUpdateResumesInALaterFrameWhereverItBegan) {
  Host* host = Make("host");
  Frames(1);
  // Begun in Update, before the segment's run of the same frame.
  host->inUpdate = [] { RoutineScheduler::RunRoutine(Steps("u", 2), Segment::Update); };
  Frames(3);
  // Begun before the frame (between frames), and in the late segment.
  RoutineScheduler::RunRoutine(Steps("l", 1), Segment::LateUpdate);
  Frames(2);
  EXPECT_THAT(log, ElementsAre("u 0@2", "u 1@3", "u 2@4", "l 0@4", "l 1@5"));
}

TEST_F(RoutineTest, TheFixedSegmentResumesOncePerPhysicsStep) {
  Time::SetFixedDeltaTime(0.005f);  // three or four physics steps in every frame
  int runs = 0;
  RoutineScheduler::RunRoutine(
      [](int& count) -> Routine {
        for (;;) {
          co_await WaitForNextFrame();
          ++count;
        }
      }(runs),
      Segment::FixedUpdate);
  Frames(60);  // one second: 200 physics steps in 60 frames
  EXPECT_EQ(runs, 200);
}

TEST_F(RoutineTest, TheFixedSegmentWaitsForSecondsOnTheFixedClock) {
  RoutineScheduler::RunRoutine(AfterSeconds(0.1f, "fixed"), Segment::FixedUpdate);
  std::vector<float> at;
  RoutineScheduler::RunRoutine(
      [](std::vector<float>& out) -> Routine {
        co_await WaitForSeconds(0.1f);
        out.push_back(Time::time());
      }(at),
      Segment::FixedUpdate);
  Frames(10);
  // Physics steps at 0.02, 0.04, ...: the fifth (0.1 s) comes in frame 6 (0.1 s as well).
  EXPECT_THAT(log, ElementsAre("fixed@6"));
  ASSERT_EQ(at.size(), 1u);
  EXPECT_NEAR(at[0], 0.1f, 1e-6f);
}

TEST_F(RoutineTest, PauseResumeAndKillByHandle) {
  const RoutineHandle h = RoutineScheduler::RunRoutine(Forever("r"), Segment::Update, "tag");
  EXPECT_TRUE(RoutineScheduler::IsRunning(h));
  Frames(1);
  EXPECT_TRUE(RoutineScheduler::Pause(h));
  EXPECT_TRUE(RoutineScheduler::IsPaused(h));
  Frames(2);
  EXPECT_TRUE(RoutineScheduler::Resume(h));
  EXPECT_FALSE(RoutineScheduler::Resume(h));  // not paused any more
  Frames(1);
  EXPECT_TRUE(RoutineScheduler::Kill(h));
  EXPECT_FALSE(RoutineScheduler::IsRunning(h));
  EXPECT_FALSE(RoutineScheduler::Kill(h));
  EXPECT_FALSE(RoutineScheduler::Pause(h));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("r@0", "r@1", "r@4", "r destroyed"));
}

TEST_F(RoutineTest, AStaleHandleNeverReachesTheRoutineThatReusedItsSlot) {
  const RoutineHandle old = RoutineScheduler::RunRoutine(Steps("old", 0));  // ends in its first step
  EXPECT_FALSE(RoutineScheduler::IsRunning(old));
  const RoutineHandle fresh = RoutineScheduler::RunRoutine(Forever("new"));
  EXPECT_NE(old, fresh);
  EXPECT_FALSE(RoutineScheduler::Kill(old));
  EXPECT_FALSE(RoutineScheduler::Pause(old));
  EXPECT_TRUE(RoutineScheduler::IsRunning(fresh));
  EXPECT_FALSE(RoutineScheduler::IsRunning(RoutineHandle{}));
}

TEST_F(RoutineTest, KillRoutinesEndsEveryRoutineWithTheTagAndNoOther) {
  RoutineScheduler::RunRoutine(Forever("t1"), Segment::Update, "tag");
  RoutineScheduler::RunRoutine(Forever("other"), Segment::Update, "other tag");
  RoutineScheduler::RunRoutine(Forever("t2"), Segment::FixedUpdate, "tag");
  RoutineScheduler::RunRoutine(Forever("untagged"));
  log.clear();
  EXPECT_EQ(RoutineScheduler::KillRoutines("tag"), 2);
  EXPECT_EQ(RoutineScheduler::KillRoutines("tag"), 0);
  EXPECT_EQ(RoutineScheduler::KillRoutines("never used"), 0);
  Frames(1);
  EXPECT_THAT(log, ElementsAre("t1 destroyed", "t2 destroyed", "other@1", "untagged@1"));
}

TEST_F(RoutineTest, ARoutineThatKillsItselfEndsAtItsNextWait) {
  RoutineHandle self;
  self = RoutineScheduler::RunRoutine([](RoutineHandle& me) -> Routine {
    Token token{"r"};
    co_await WaitForNextFrame();
    EXPECT_TRUE(RoutineScheduler::Kill(me));
    EXPECT_FALSE(RoutineScheduler::IsRunning(me));
    Note("rest of the step");
    co_await WaitForNextFrame();
    Note("never");
  }(self));
  Frames(3);
  EXPECT_THAT(log, ElementsAre("rest of the step@1", "r destroyed"));
}

TEST_F(RoutineTest, RoutinesKilledOrStartedDuringAWalkAreHandledSafely) {
  RoutineHandle victim;
  RoutineScheduler::RunRoutine([](RoutineHandle& v) -> Routine {
    for (int i = 0;; ++i) {
      co_await WaitForNextFrame();
      if (i == 0) {
        RoutineScheduler::Kill(v);                        // a later routine of this walk
        RoutineScheduler::RunRoutine(Steps("child", 1));  // first step now, the next frame after
      }
    }
  }(victim));
  victim = RoutineScheduler::RunRoutine(Forever("victim"));
  log.clear();
  Frames(2);
  EXPECT_THAT(log, ElementsAre("victim destroyed", "child 0@1", "child 1@2"));
}

// ---- plain calls at every run ------------------------------------------------------------

TEST_F(RoutineTest, ACallRunsFromTheNextRunInItsPlaceAmongTheSegmentsRoutines) {
  Frames(1);
  RoutineScheduler::RunRoutine(Forever("a"), Segment::Update);
  RoutineScheduler::CallEveryRun([] { Note("call"); }, Segment::Update);
  RoutineScheduler::RunRoutine(Forever("c"), Segment::Update);
  RoutineScheduler::CallEveryRun([] { Note("late"); }, Segment::LateUpdate);
  EXPECT_THAT(log, ElementsAre("a@1", "c@1"));  // nothing of a call runs inside the starting call
  log.clear();
  Frames(2);
  EXPECT_THAT(log, ElementsAre("a@2", "call@2", "c@2", "late@2", "a@3", "call@3", "c@3", "late@3"));
}

TEST_F(RoutineTest, ACallStartedInUpdateWaitsForTheNextFrameAndTheFixedOneRunsOncePerStep) {
  Host* host = Make("host");
  Frames(1);
  host->inUpdate = [] { RoutineScheduler::CallEveryRun([] { Note("u"); }, Segment::Update); };
  Frames(2);
  EXPECT_THAT(log, ElementsAre("u@3"));

  // Three or four physics steps in every frame: the call runs at each, as a routine does.
  Time::SetFixedDeltaTime(0.005f);
  int calls = 0;
  int resumes = 0;
  RoutineScheduler::CallEveryRun([&calls] { ++calls; }, Segment::FixedUpdate);
  RoutineScheduler::RunRoutine(
      [](int& count) -> Routine {
        for (;;) {
          co_await WaitForNextFrame();
          ++count;
        }
      }(resumes),
      Segment::FixedUpdate);
  Frames(60);
  EXPECT_GE(calls, 199);
  EXPECT_EQ(calls, resumes);
}

TEST_F(RoutineTest, PauseResumeKillAndTagsActOnCallsAsOnRoutines) {
  const RoutineHandle h = RoutineScheduler::CallEveryRun([] { Note("c"); }, Segment::Update, "tag");
  Frames(1);
  EXPECT_TRUE(RoutineScheduler::Pause(h));
  EXPECT_TRUE(RoutineScheduler::IsPaused(h));
  Frames(2);
  EXPECT_TRUE(RoutineScheduler::Resume(h));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("c@1", "c@4"));
  EXPECT_EQ(RoutineScheduler::KillRoutines("tag"), 1);
  EXPECT_FALSE(RoutineScheduler::IsRunning(h));
  EXPECT_FALSE(RoutineScheduler::Kill(h));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("c@1", "c@4"));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ACallThatPausesItselfWaitsForItsResumeAndARoutineMayTakeItsSlotAfterIt) {
  // Paused from inside its own call: this run completes, later runs wait for the resume.
  RoutineHandle self;
  self = RoutineScheduler::CallEveryRun([&self] {
    Note("p");
    EXPECT_TRUE(RoutineScheduler::Pause(self));
  });
  Frames(3);
  EXPECT_TRUE(RoutineScheduler::IsPaused(self));
  EXPECT_TRUE(RoutineScheduler::Resume(self));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("p@1", "p@4"));

  // The call's slot, once freed, is taken by a routine, which runs as a routine.
  EXPECT_TRUE(RoutineScheduler::Kill(self));
  log.clear();
  RoutineScheduler::RunRoutine(Forever("r"), Segment::Update);
  Frames(2);
  EXPECT_THAT(log, ElementsAre("r@4", "r@5", "r@6"));
  EXPECT_EQ(engine.routines().liveCount(), 1u);
}

TEST_F(RoutineTest, ACallEndsWhenItKillsItselfWhenItsTargetIsGoneAndWhenItThrows) {
  // Killed from inside its own call: the closure stays alive to the end of the call.
  RoutineHandle self;
  const std::string text = "a text long enough to live on the heap, not in the string itself";
  self = RoutineScheduler::CallEveryRun([&self, text] {
    EXPECT_TRUE(RoutineScheduler::Kill(self));
    EXPECT_FALSE(RoutineScheduler::IsRunning(self));
    Note(text.substr(0, 6));
  });
  // Bound to a component that is then destroyed: ends at the run that finds it gone.
  Host* host = Make("host");
  host->noteFrames = false;
  const RoutineHandle bound = RoutineScheduler::CallEveryRun(platform::Bind<&Host::LateUpdate>(host));
  // An empty action ends at its first run.
  const RoutineHandle empty = RoutineScheduler::CallEveryRun(platform::Action());
  EXPECT_TRUE(RoutineScheduler::IsRunning(empty));
  Frames(1);
  EXPECT_THAT(log, ElementsAre("a text@1"));
  EXPECT_FALSE(RoutineScheduler::IsRunning(self));
  EXPECT_FALSE(RoutineScheduler::IsRunning(empty));
  EXPECT_TRUE(RoutineScheduler::IsRunning(bound));
  platform::DestroyImmediate(host->gameObject());
  EXPECT_TRUE(RoutineScheduler::IsRunning(bound));
  Frames(1);
  EXPECT_FALSE(RoutineScheduler::IsRunning(bound));

  const RoutineHandle failing = RoutineScheduler::CallEveryRun([] { throw std::runtime_error("call failed"); });
  EXPECT_THROW(Frames(1), std::runtime_error);
  EXPECT_FALSE(RoutineScheduler::IsRunning(failing));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ACallKilledDuringAWalkNeverRunsAgainAndItsClosureGoesWhenTheWalkEnds) {
  // The first call kills the second, later in the same walk: the second does not run, and
  // its closure is destroyed once the walk is over, after the routine behind both has run.
  auto token = std::make_shared<Token>();
  token->name = "closure";
  RoutineHandle second;
  RoutineScheduler::CallEveryRun([&second] {
    if (RoutineScheduler::Kill(second)) Note("killed");
  });
  second = RoutineScheduler::CallEveryRun([token = std::move(token)] { Note("second"); });
  RoutineScheduler::RunRoutine(Forever("after"));
  log.clear();
  Frames(1);
  EXPECT_THAT(log, ElementsAre("killed@1", "after@1", "closure destroyed"));
  EXPECT_FALSE(RoutineScheduler::IsRunning(second));
  EXPECT_FALSE(RoutineScheduler::Kill(second));
  EXPECT_EQ(engine.routines().liveCount(), 2u);

  // A lane walked again from inside its own walk is refused, and the call that tried ends.
  const RoutineHandle nested = RoutineScheduler::CallEveryRun(
      [this] { engine.routines().RunLane(platform::RoutineRunner::Lane::Update); }, Segment::Update);
  EXPECT_THROW(Frames(1), AssertionFailure);
  EXPECT_FALSE(RoutineScheduler::IsRunning(nested));
}

TEST_F(RoutineTest, SchedulerRoutinesCannotWaitForTheEndOfTheFrame) {
  EXPECT_THROW(RoutineScheduler::RunRoutine([]() -> Routine { co_await WaitForEndOfFrame(); }()), AssertionFailure);
  EXPECT_EQ(engine.routines().liveCount(), 0u);
}

TEST_F(RoutineTest, ShutDownDestroysRoutinesThatAreStillWaiting) {
  RoutineScheduler::RunRoutine(Forever("scheduled"));
  Make("host")->StartRoutine(Forever("component"));
  log.clear();
  TearDown();
  engine.routines().KillAll();
  EXPECT_THAT(log, ElementsAre("component destroyed", "scheduled destroyed"));
}

}  // namespace
