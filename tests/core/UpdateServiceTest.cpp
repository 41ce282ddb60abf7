// The timed action service: when actions run, and what pause, resume, cancel and clear do.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/UpdateService.h"
#include "core/UpdateServiceDontDestroy.h"
#include "platform/objects/Objects.h"
#include "platform/routines/RoutineScheduler.h"
#include "platform/runtime/Time.h"
#include "support/EngineTest.h"

using platform::Action;
using platform::Bind;
using platform::GameObject;
using platform::Time;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::EngineTest;

namespace {

// Used where the order between different callbacks matters; runs of Tick alone are kept in the
// worker's frames.
std::vector<std::string> log;

// An action target that notes the frame of every run and can run a hook inside it.
class Worker : public platform::Component {
 public:
  // Called after the frame has been noted, so a run is counted even when the hook cancels the
  // action or destroys the service.
  std::function<void()> hook;
  std::vector<int> frames;
  void Tick() {
    frames.push_back(Time::frameCount());
    if (hook) hook();
  }
  void Other() { log.push_back("Other@" + std::to_string(Time::frameCount())); }
  void FixedUpdate() override {
    if (noteFrame) log.push_back("FixedUpdate");
  }
  void LateUpdate() override {
    if (noteFrame) log.push_back("LateUpdate");
  }
  void Noted() { log.push_back("action"); }
  // Off by default, so that the frame callbacks do not fill the log of tests that only look for
  // actions.
  bool noteFrame = false;
};

class UpdateServiceTest : public EngineTest {
 protected:
  UpdateServiceTest() {
    log.clear();
    service = GameObject::Create("Services")->AddComponent<UpdateService>();
    worker = GameObject::Create("worker")->AddComponent<Worker>();
  }
  // Builds a new action on each call. The tests rely on such actions being equal as keys, and on
  // the worker still being alive when this is called.
  Action Tick() const { return Bind<&Worker::Tick>(worker); }
  // Counts the handles kept under the action, not the routines still running: one that has ended
  // by itself or was cleared can still be counted.
  int Recorded(const Action& a) const { return service->tools().AllCurrentCoroutines().GetValueCount(a); }

  UpdateService* service = nullptr;
  Worker* worker = nullptr;
};

// Both ends are included; if from is greater than to, the result is empty.
std::vector<int> Range(int from, int to) {
  std::vector<int> out;
  for (int i = from; i <= to; ++i) out.push_back(i);
  return out;
}

TEST_F(UpdateServiceTest, AwakeMakesTheLastServiceInstance) {
  EXPECT_EQ(UpdateService::Instance(), service);
  // The newer service takes over Instance without removing the older one, which the other tests go
  // on using through their own pointer.
  auto* second = GameObject::Create("second")->AddComponent<UpdateService>();
  EXPECT_EQ(UpdateService::Instance(), second);
}

TEST_F(UpdateServiceTest, AnActionAddedToUpdateRunsEveryFrameFromTheNextOn) {
  service->AddActionToUpdate(Tick());
  EXPECT_THAT(worker->frames, IsEmpty());  // never inside the call
  Frames(3);
  EXPECT_THAT(worker->frames, ElementsAre(1, 2, 3));
  EXPECT_EQ(Recorded(Tick()), 1);
}

TEST_F(UpdateServiceTest, AnActionCancelledInTheFrameItWasAddedNeverRuns) {
  service->AddActionToUpdate(Tick());
  service->CancelAction(Bind<&Worker::Tick>(worker));  // a freshly made, equal action
  Frames(3);
  EXPECT_THAT(worker->frames, IsEmpty());
  EXPECT_EQ(Recorded(Tick()), 0);
  // Cancelling drops the handle but leaves an empty list under the key, hence no recorded values
  // but one key.
  EXPECT_EQ(service->tools().AllCurrentCoroutines().GetKeysCount(), 1);  // the entry stays
}

TEST_F(UpdateServiceTest, AnActionThatCancelsItselfRunsExactlyOnce) {
  // Here the routine is cancelled from inside its own action. The run in frame 1 is already noted
  // by then, and there must be no second.
  worker->hook = [this] { service->CancelAction(Tick()); };
  service->AddActionToUpdate(Tick());
  Frames(4);
  EXPECT_THAT(worker->frames, ElementsAre(1));
}

TEST_F(UpdateServiceTest, SeveralRoutinesUnderOneActionAreCancelledOldestFirst) {
  service->RepeatActionAfter(1.0f, Tick());
  service->RepeatActionAfter(2.0f, Tick());
  // At 60 frames a second the routines are due every 60 and every 120 frames. Runs at 120 and 240
  // only show that the older, faster one was cancelled.
  service->CancelAction(Tick());  // the 1-second routine
  Frames(300);
  EXPECT_THAT(worker->frames, ElementsAre(120, 240));
  service->CancelAction(Tick());  // the 2-second one
  service->CancelAction(Tick());  // nothing left
  Frames(300);
  EXPECT_THAT(worker->frames, ElementsAre(120, 240));
  EXPECT_EQ(Recorded(Tick()), 0);
}

TEST_F(UpdateServiceTest, TwoPerFrameRoutinesUnderOneActionRunTwicePerFrame) {
  service->AddActionToUpdate(Tick());
  service->AddActionToUpdate(Tick());
  Frames(1);
  // Takes out one of the two routines, so frame 1 has two runs and frame 2 has one.
  service->CancelAction(Tick());
  Frames(1);
  EXPECT_THAT(worker->frames, ElementsAre(1, 1, 2));
}

TEST_F(UpdateServiceTest, PauseStopsARepeatingActionAndResumeStartsItAgain) {
  service->RepeatActionAfter(0.1f, Tick());
  Frames(30);  // 0.5 s: runs at frames 6, 12, ..., 30
  service->PauseAction(Tick());
  EXPECT_EQ(service->tools().PausedCoroutines().size(), 1u);
  // Frames 31 to 150 pass while paused. The next run was due at 36, so the wait is long over when
  // the action is resumed.
  Frames(120);
  EXPECT_THAT(worker->frames, ElementsAre(6, 12, 18, 24, 30));
  service->ResumeAction(Tick());
  EXPECT_THAT(service->tools().PausedCoroutines(), IsEmpty());
  Frames(30);
  // The wait that ran out during the pause ends at once; then every 0.1 s again.
  EXPECT_THAT(worker->frames, ElementsAre(6, 12, 18, 24, 30, 151, 157, 163, 169, 175));
}

TEST_F(UpdateServiceTest, ResumeWithoutAPauseAndCallsWithoutRecordsDoNothing) {
  service->RepeatActionAfter(0.1f, Tick());
  // Must not start a second routine or shift the first: the runs stay at frames 6 and 12, one
  // each.
  service->ResumeAction(Tick());
  service->PauseAction(Bind<&Worker::Other>(worker));
  service->ResumeAction(Bind<&Worker::Other>(worker));
  service->CancelAction(Bind<&Worker::Other>(worker));
  Frames(12);
  EXPECT_THAT(worker->frames, ElementsAre(6, 12));
  EXPECT_THAT(service->tools().PausedCoroutines(), IsEmpty());
}

TEST_F(UpdateServiceTest, OnlyTheFirstRoutineIsEverPaused) {
  service->AddActionToUpdate(Tick());
  service->AddActionToUpdate(Tick());
  service->PauseAction(Tick());
  // Pausing looks only at the first handle under the action, paused or not. The second routine
  // therefore keeps running once per frame, and after the resume frame 3 has two runs.
  service->PauseAction(Tick());  // the first again
  Frames(2);
  EXPECT_THAT(worker->frames, ElementsAre(1, 2));
  service->ResumeAction(Tick());
  Frames(1);
  EXPECT_THAT(worker->frames, ElementsAre(1, 2, 3, 3));
}

TEST_F(UpdateServiceTest, RepeatActionUntilRunsOncePerFrameWhileThePredicateHolds) {
  // True for five seconds: checked at the start and after every run.
  service->RepeatActionUntil([] { return Time::frameCount() < 300; }, Tick());
  Frames(400);
  EXPECT_EQ(worker->frames, Range(1, 300));
  EXPECT_EQ(Recorded(Tick()), 1);  // a routine that ended keeps its record
}

TEST_F(UpdateServiceTest, RepeatActionUntilWithAFalsePredicateNeverRuns) {
  // The predicate is asked before the first run, so the action is not called at all, yet the call
  // still leaves its record.
  service->RepeatActionUntil([] { return false; }, Tick());
  Frames(5);
  EXPECT_THAT(worker->frames, IsEmpty());
  EXPECT_EQ(Recorded(Tick()), 1);
}

TEST_F(UpdateServiceTest, ExecuteActionAfterSecondsRunsOnceAndDropsItsRecord) {
  service->ExecuteActionAfterSeconds(0.5f, Tick());
  EXPECT_EQ(Recorded(Tick()), 1);
  Frames(100);
  EXPECT_THAT(worker->frames, ElementsAre(30));
  EXPECT_EQ(Recorded(Tick()), 0);

  service->ExecuteActionAfterSeconds(0.5f, Tick());
  // The second wait begins at frame 100 and is due at 130. These 29 frames stop at 129, so the
  // cancel comes one frame before the run.
  Frames(29);
  service->CancelAction(Tick());
  Frames(10);
  EXPECT_THAT(worker->frames, ElementsAre(30));
}

// The service disappears in the middle of its own routine, while the action is still running.
// Whatever a one-shot does after the action, such as dropping its record, has to cope with that.
TEST_F(UpdateServiceTest, AOneShotActionMayDestroyTheServiceThatRunsIt) {
  const std::function<void(UpdateService&, Action)> starts[] = {
      [](UpdateService& s, Action a) { s.ExecuteActionAfterSeconds(0.1f, std::move(a)); },
      [](UpdateService& s, Action a) { s.ExecuteActionAfterFrames(2, std::move(a)); },
  };
  for (const auto& start : starts) {
    // A new service for each way of starting, since the hook destroys the one it is given. The
    // fixture's own service is not touched.
    auto* doomed = GameObject::Create("doomed services")->AddComponent<UpdateService>();
    worker->frames.clear();
    worker->hook = [doomed] { platform::DestroyImmediate(doomed->gameObject()); };
    start(*doomed, Tick());
    Frames(10);
    EXPECT_EQ(worker->frames.size(), 1u);
    EXPECT_EQ(engine.routines().liveCount(), 0u);
  }
}

TEST_F(UpdateServiceTest, ExecuteActionAfterFramesWaitsOneFrameMoreThanAsked) {
  struct Case {
    int frames;
    int runsAt;  // frames after the call
  };
  // A count of n runs n + 1 frames after the call: 0 gives 1 and 10 gives 11. Negative counts
  // behave like 0.
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{10, 11}, Case{-1, 1}, Case{-50, 1}}) {
    SCOPED_TRACE(c.frames);
    worker->frames.clear();
    const int start = Time::frameCount();
    service->ExecuteActionAfterFrames(c.frames, Tick());
    EXPECT_THAT(worker->frames, IsEmpty());
    // Runs three frames past the expected one, so that a second run would show up.
    Frames(c.runsAt + 3);
    EXPECT_THAT(worker->frames, ElementsAre(start + c.runsAt));
    EXPECT_EQ(Recorded(Tick()), 0);
  }
}

TEST_F(UpdateServiceTest, ClearAllActionsStopsTaggedRoutinesAndKeepsTheRecord) {
  service->AddActionToUpdate(Tick());
  service->RepeatActionUntil([] { return true; }, Bind<&Worker::Other>(worker));
  Frames(1);
  service->ClearAllActions();
  Frames(2);
  EXPECT_THAT(worker->frames, ElementsAre(1));
  EXPECT_THAT(log, ElementsAre("Other@1", "Other@2", "Other@3"));  // untagged: goes on

  // The stale handle stays first: the next cancel drops it and leaves the new routine.
  EXPECT_EQ(Recorded(Tick()), 1);
  service->AddActionToUpdate(Tick());
  // The record now holds the stale handle and then the new one. This cancel uses up the stale one,
  // so the action still runs in frame 4; only the next cancel reaches the new routine.
  service->CancelAction(Tick());
  Frames(1);
  EXPECT_THAT(worker->frames, ElementsAre(1, 4));
  service->CancelAction(Tick());
  Frames(1);
  EXPECT_THAT(worker->frames, ElementsAre(1, 4));
}

TEST_F(UpdateServiceTest, DestroyingOneServiceStopsTheTaggedRoutinesOfAnother) {
  auto* other = GameObject::Create("other")->AddComponent<UpdateService>();
  service->AddActionToUpdate(Tick());
  service->RepeatActionUntil([] { return true; }, Bind<&Worker::Other>(worker));
  Frames(1);
  // The destroyed service started none of these routines. The tag is shared between services, so
  // its end stops the per-frame action of the other, while the untagged RepeatActionUntil goes on.
  platform::DestroyImmediate(other->gameObject());
  Frames(2);
  EXPECT_THAT(worker->frames, ElementsAre(1));
  EXPECT_THAT(log, ElementsAre("Other@1", "Other@2", "Other@3"));
}

TEST_F(UpdateServiceTest, ActionsOfDestroyedObjectsAreNotCalledAndTheirRoutinesEnd) {
  service->AddActionToUpdate(Tick());
  service->RepeatActionAfter(0.1f, Tick());
  service->RepeatActionUntil([] { return true; }, Tick());
  service->AddActionToFixedUpdate(Tick());
  service->AddActionToLateUpdate(Tick());
  service->ExecuteActionAfterSeconds(1.0f, Tick());
  // The key has to be made now: Tick() binds through the worker pointer, which dangles once the
  // worker is destroyed.
  const Action dead = Tick();
  Frames(1);
  // Copies the handles, because the record changes while the frames below run.
  std::vector<platform::RoutineHandle> handles = *service->tools().AllCurrentCoroutines().GetData(dead);
  ASSERT_EQ(handles.size(), 6u);

  platform::DestroyImmediate(worker->gameObject());
  // 70 frames reach past the one-second one-shot, due at frame 60. It drops its own handle without
  // calling the dead target, which leaves 5 of the 6.
  Frames(70);
  for (auto h : handles) EXPECT_FALSE(platform::RoutineScheduler::IsRunning(h));
  EXPECT_EQ(engine.routines().liveCount(), 0u);
  EXPECT_EQ(service->tools().AllCurrentCoroutines().GetValueCount(dead), 5);  // the one-shot dropped its own
}

// A service that outlives its scenes sees every level's objects come and go: the record must
// not keep an entry for each of them (one-shots leave empty entries, stopped actions too).
TEST_F(UpdateServiceTest, TheRecordForgetsTheActionsOfDestroyedObjects) {
  service->AddActionToUpdate(Tick());
  service->CancelAction(Tick());  // a live object's empty entry stays
  // Each round leaves three kinds of leftovers for an object about to go: the empty entry of a
  // one-shot that has run, a running late-update action and a paused repeating one.
  for (int level = 0; level < 100; ++level) {
    auto* passing = GameObject::Create("passing")->AddComponent<Worker>();
    service->ExecuteActionAfterSeconds(0.01f, Bind<&Worker::Tick>(passing));
    service->AddActionToLateUpdate(Bind<&Worker::Other>(passing));
    service->RepeatActionAfter(5.0f, Bind<&Worker::Noted>(passing));
    service->PauseAction(Bind<&Worker::Noted>(passing));
    // The one-shot's 0.01 seconds are shorter than one frame of 1/60 second, so two frames are
    // enough for it to run.
    Frames(2);
    EXPECT_EQ(passing->frames.size(), 1u);
    platform::DestroyImmediate(passing->gameObject());
  }
  // Added after the last object was destroyed, so that the checks below see the record once a
  // further action has been entered.
  service->AddActionToFixedUpdate(Bind<&Worker::Noted>(worker));  // the next record

  const auto& record = service->tools().AllCurrentCoroutines();
  // One key is the worker's cancelled Tick with an empty list, the other its Noted action with one
  // handle.
  EXPECT_EQ(record.GetKeysCount(), 2);  // the worker's two actions, nothing of the others
  EXPECT_EQ(Recorded(Tick()), 0);
  EXPECT_EQ(Recorded(Bind<&Worker::Noted>(worker)), 1);
  EXPECT_THAT(service->tools().PausedCoroutines(), IsEmpty());
  // Only the live action's routine is left: the paused ones of the destroyed objects,
  // which would never have run again, were killed.
  EXPECT_EQ(engine.routines().liveCount(), 1u);
}

TEST_F(UpdateServiceTest, SegmentActionsRunAfterTheirFrameCallbacks) {
  worker->noteFrame = true;
  Frames(1);
  service->AddActionToFixedUpdate(Bind<&Worker::Noted>(worker));
  service->AddActionToLateUpdate(Bind<&Worker::Noted>(worker));
  // Empties what the frame callbacks logged in the frame before, so that the list below shows one
  // frame only.
  log.clear();
  Frames(1);  // frame 2 holds one physics step
  EXPECT_THAT(log, ElementsAre("FixedUpdate", "action", "LateUpdate", "action"));
}

TEST_F(UpdateServiceTest, AFixedUpdateActionRunsInEveryPhysicsStep) {
  Time::SetFixedDeltaTime(0.005f);
  service->AddActionToFixedUpdate(Tick());
  // 30 frames at 60 a second last 0.5 seconds, and 0.5 / 0.005 = 100 steps. That is several runs
  // per frame, so the worker notes the same frame number repeatedly.
  Frames(30);  // half a second: 100 physics steps
  EXPECT_EQ(worker->frames.size(), 100u);
}

TEST_F(UpdateServiceTest, TheServiceThatSurvivesLoadsHasAnInstanceOfItsOwn) {
  GameObject* root = GameObject::Create("root");
  // The component sits on a child on purpose: it is the root object, with everything below it,
  // that must end up in the persistent scene.
  auto* persistent = GameObject::Create("child", root->transform())->AddComponent<UpdateServiceDontDestroy>();
  EXPECT_EQ(UpdateServiceDontDestroy::Instance(), persistent);
  EXPECT_EQ(UpdateService::Instance(), service);
  EXPECT_EQ(root->scene(), &engine.scenes().persistentScene());

  engine.scenes().RegisterScene("Next", [](platform::Scene&) {});
  engine.scenes().LoadScene("Next");
  EXPECT_EQ(UpdateServiceDontDestroy::Instance(), persistent);
  // Instance has to read null after the load and not keep pointing at the destroyed service. The
  // fixture's own pointer is stale by now and is not used again.
  EXPECT_EQ(UpdateService::Instance(), nullptr);  // the scene's own service went with it
}

}  // namespace
