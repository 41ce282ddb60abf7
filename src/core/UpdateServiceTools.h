#pragma once
// UpdateServiceTools: runs actions later, repeatedly or in every run of an update segment,
// through the routine scheduler, and records which routines belong to which action.
//
// Every operation that starts work returns before the action runs: each routine's first
// step, which the scheduler runs inside the starting call, only waits. Callers pause,
// resume and cancel by naming an equal action again (same method of the same object), and
// each call acts on the oldest routine recorded for that action.
//
// Routines carry the tag UPDATE_SERVICE_COROUTINE_TAG (all but RepeatActionUntil's), which
// every instance shares: ClearAllActions and Unbind stop the tagged routines of every
// instance. An action whose target object has been destroyed is never called again: its
// routine ends at the next point where it would have called it (a one-shot action still
// removes its record).
//
// The record forgets an action whose target object has been destroyed (its entry, its
// handles and their pauses; its routines are killed) when the next action is recorded:
// such an action can never run again, and a service that outlives its scenes would
// otherwise keep one entry per object that ever used it. Live actions keep their entries,
// empty or not, until the record is cleared.
//
// Lifetime: the owner destroys the tools; routines still recorded are killed then, since
// the one-shot routines call back into the tools.

#include <memory>
#include <set>

#include "core/GenericDatabase.h"
#include "platform/base/Callback.h"
#include "platform/routines/RoutineHandle.h"

class UpdateServiceTools {
 public:
  static constexpr const char* UPDATE_SERVICE_COROUTINE_TAG = "UpdateServiceCoroutines";

  UpdateServiceTools() = default;
  ~UpdateServiceTools();
  UpdateServiceTools(const UpdateServiceTools&) = delete;
  UpdateServiceTools& operator=(const UpdateServiceTools&) = delete;

  // Once, `time` seconds of game time from now; its record is dropped after it has run.
  void ExecuteActionAfterSeconds(float time, platform::Action actionToExecute);
  // Once, at the (frames + 1)th frame from now (0: the next frame); negative counts as 0.
  void ExecuteActionAfterFrames(int frames, platform::Action actionToExecute);
  // Every `time` seconds, the first time `time` seconds from now.
  void RepeatActionAfter(float time, platform::Action actionToExecute);
  // Once per frame from the next frame on, while the predicate (checked before each run)
  // holds. Untagged. The record of a routine that ended stays until cancelled or cleared.
  void RepeatActionUntil(platform::Callback<bool()> predicate, platform::Action actionToExecute);
  // Every run of the segment, from its next run on.
  void AddActionToUpdate(platform::Action actionToAdd);
  void AddActionToFixedUpdate(platform::Action actionToAdd);
  void AddActionToLateUpdate(platform::Action actionToAdd);

  // Pauses the action's first recorded routine (even if it is paused already).
  void PauseAction(const platform::Action& actionToPause);
  // Resumes the action's first recorded routine that PauseAction paused.
  void ResumeAction(const platform::Action& actionToResume);
  // Kills the action's first recorded routine and drops it from the record.
  void CancelAction(const platform::Action& action);
  // Kills every tagged routine of the scheduler; the record is left as it is, so stale
  // handles stay first in their actions' lists (a later CancelAction drops one per call).
  void ClearAllActions();
  // Forgets the pauses and the record, then kills every tagged routine.
  void Unbind();

  // For tests and tools.
  const GenericDatabase<platform::Action, platform::RoutineHandle>& AllCurrentCoroutines() const {
    return allCurrentCoroutines;
  }
  const std::set<platform::RoutineHandle>& PausedCoroutines() const { return pausedCoroutines; }

 private:
  void Record(const platform::Action& action, platform::RoutineHandle handle);
  void ForgetDestroyedTargets();

  GenericDatabase<platform::Action, platform::RoutineHandle> allCurrentCoroutines;
  std::set<platform::RoutineHandle> pausedCoroutines;
  // Expires with the tools: the one-shot wrappers check it after their action ran.
  std::shared_ptr<char> alive_ = std::make_shared<char>();
};
