#include "core/UpdateServiceTools.h"

#include <algorithm>

#include "platform/routines/Routine.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/routines/RoutineScheduler.h"

using platform::Action;
using platform::Routine;
using platform::RoutineHandle;
using platform::RoutineScheduler;
using platform::Segment;

namespace {

// After-seconds routine.
Routine ExecuteAction(float time, Action action) {
  co_await platform::WaitForSeconds(time);
  action();
}

// Repeating routine: the first run `time` seconds after the start.
Routine ExecuteActionRepeating(float time, Action action) {
  for (;;) {
    co_await platform::WaitForSeconds(time);
    if (!action.IsAlive()) co_return;
    action();
  }
}

// While routine: the predicate before the first run and after every run.
Routine ExecuteActionUntil(platform::Callback<bool()> predicate, Action action) {
  for (;;) {
    if (!predicate()) co_return;
    co_await platform::WaitForNextFrame();
    if (!action.IsAlive()) co_return;
    action();
  }
}

// After-frames routine: frames + 1 one-frame waits.
Routine ExecuteActionAfterFrame(int frames, Action action) {
  for (int i = 0; i <= frames; ++i) co_await platform::WaitForNextFrame();
  action();
}

}  // namespace

UpdateServiceTools::~UpdateServiceTools() {
  if (!platform::RoutineRunner::HasCurrent()) return;  // the engine and its routines are gone
  for (const auto& [action, handles] : allCurrentCoroutines.GetAllData()) {
    for (RoutineHandle handle : *handles) RoutineScheduler::Kill(handle);
  }
}

void UpdateServiceTools::Record(const Action& action, RoutineHandle handle) {
  ForgetDestroyedTargets();
  allCurrentCoroutines.AddData(action, handle);
}

void UpdateServiceTools::ForgetDestroyedTargets() {
  auto& entries = allCurrentCoroutines.GetAllData();
  std::erase_if(entries, [this](const auto& entry) {
    const Action& action = entry.first;
    if (!action || action.IsAlive()) return false;
    // Its routines would end at their next step without calling it; they end now.
    for (RoutineHandle handle : *entry.second) {
      RoutineScheduler::Kill(handle);
      pausedCoroutines.erase(handle);
    }
    return true;
  });
}

void UpdateServiceTools::ExecuteActionAfterSeconds(float time, Action actionToExecute) {
  // The one-shot action runs, then drops its own record (the same as cancelling it). A
  // destroyed target is skipped by the call itself; the record still goes. The action may
  // destroy these tools (its object's service): then there is no record left to drop.
  Action combined = [this, alive = std::weak_ptr<char>(alive_), actionToExecute] {
    actionToExecute();
    if (!alive.expired()) CancelAction(actionToExecute);
  };
  Record(actionToExecute, RoutineScheduler::RunRoutine(ExecuteAction(time, std::move(combined)), Segment::Update,
                                                       UPDATE_SERVICE_COROUTINE_TAG));
}

void UpdateServiceTools::ExecuteActionAfterFrames(int frames, Action actionToExecute) {
  // A negative count would run the action inside this call, before its record exists.
  frames = std::max(frames, 0);
  Action combined = [this, alive = std::weak_ptr<char>(alive_), actionToExecute] {
    actionToExecute();
    if (!alive.expired()) CancelAction(actionToExecute);
  };
  Record(actionToExecute, RoutineScheduler::RunRoutine(ExecuteActionAfterFrame(frames, std::move(combined)),
                                                       Segment::Update, UPDATE_SERVICE_COROUTINE_TAG));
}

void UpdateServiceTools::RepeatActionAfter(float time, Action actionToExecute) {
  Record(actionToExecute, RoutineScheduler::RunRoutine(ExecuteActionRepeating(time, actionToExecute), Segment::Update,
                                                       UPDATE_SERVICE_COROUTINE_TAG));
}

void UpdateServiceTools::RepeatActionUntil(platform::Callback<bool()> predicate, Action actionToExecute) {
  Record(actionToExecute,
         RoutineScheduler::RunRoutine(ExecuteActionUntil(std::move(predicate), actionToExecute), Segment::Update));
}

// The per-segment actions are plain calls at every run, not coroutines: the same runs,
// pauses and kills, at the cost of a call.
void UpdateServiceTools::AddActionToUpdate(Action actionToAdd) {
  Record(actionToAdd, RoutineScheduler::CallEveryRun(actionToAdd, Segment::Update, UPDATE_SERVICE_COROUTINE_TAG));
}

void UpdateServiceTools::AddActionToFixedUpdate(Action actionToAdd) {
  Record(actionToAdd, RoutineScheduler::CallEveryRun(actionToAdd, Segment::FixedUpdate, UPDATE_SERVICE_COROUTINE_TAG));
}

void UpdateServiceTools::AddActionToLateUpdate(Action actionToAdd) {
  Record(actionToAdd, RoutineScheduler::CallEveryRun(actionToAdd, Segment::LateUpdate, UPDATE_SERVICE_COROUTINE_TAG));
}

void UpdateServiceTools::PauseAction(const Action& actionToPause) {
  const auto handles = allCurrentCoroutines.GetData(actionToPause);
  if (handles->empty()) return;
  const RoutineHandle first = handles->front();
  pausedCoroutines.insert(first);
  RoutineScheduler::Pause(first);
}

void UpdateServiceTools::ResumeAction(const Action& actionToResume) {
  const auto handles = allCurrentCoroutines.GetData(actionToResume);
  for (RoutineHandle handle : *handles) {
    if (pausedCoroutines.erase(handle) > 0) {
      RoutineScheduler::Resume(handle);
      return;
    }
  }
}

void UpdateServiceTools::CancelAction(const Action& action) {
  const auto handles = allCurrentCoroutines.GetData(action);
  if (handles->empty()) return;
  const RoutineHandle first = handles->front();
  RoutineScheduler::Kill(first);
  allCurrentCoroutines.RemoveData(action, first);
}

void UpdateServiceTools::ClearAllActions() { RoutineScheduler::KillRoutines(UPDATE_SERVICE_COROUTINE_TAG); }

void UpdateServiceTools::Unbind() {
  pausedCoroutines.clear();
  allCurrentCoroutines.ClearData();
  RoutineScheduler::KillRoutines(UPDATE_SERVICE_COROUTINE_TAG);
}
