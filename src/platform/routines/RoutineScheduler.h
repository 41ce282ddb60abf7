#pragma once
// RoutineScheduler: tagged routines run in the frame's update segments, with handles.
//
//   RoutineHandle h = RoutineScheduler::RunRoutine(Follow(), Segment::LateUpdate, "camera");
//   RoutineScheduler::Pause(h); RoutineScheduler::Resume(h); RoutineScheduler::Kill(h);
//   RoutineScheduler::KillRoutines("camera");
//
// Segments: FixedUpdate runs in every physics step right after the FixedUpdate callbacks
// (frame step 4), Update after Update and the component routines (step 6), LateUpdate
// after LateUpdate (step 8). Routines of a segment are resumed in start order.
//
// RunRoutine runs the first step at once, inside the call. WaitForNextFrame resumes at the
// segment's next run: for Update and LateUpdate in a later frame than the one in which the
// wait began, for FixedUpdate at the next physics step. WaitForSeconds resumes at the first
// run once that much segment time has passed (scaled game time; the fixed clock for
// FixedUpdate), never in the run where the wait began. WaitForEndOfFrame is for component
// routines only (asserted).
//
// CallEveryRun is the plain-call form of the commonest routine, one that waits for the next
// run, calls an action and waits again: the action is called at every run of the segment
// from its next run on, in its place among the segment's routines, with the same handle,
// pause, resume, kill and tags, and it ends at the first run that finds the action's target
// destroyed. It costs one call per run, no coroutine.
//
// Scheduler routines belong to no object: they run until they end or are killed, so code
// they call must stay valid (callbacks bound to scene objects skip destroyed targets).
// Pause keeps a routine's place and its waits; a wait that ran out meanwhile ends at the
// first run after Resume. Main thread only.

#include <string_view>

#include "platform/base/Callback.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"

namespace platform {

enum class Segment { Update, FixedUpdate, LateUpdate };

class RoutineScheduler {
 public:
  RoutineScheduler() = delete;

  // Null handle for an empty routine. tag: empty for none.
  static RoutineHandle RunRoutine(Routine routine, Segment segment = Segment::Update, std::string_view tag = {});
  // Nothing runs inside this call. An empty action ends at its first run.
  static RoutineHandle CallEveryRun(Action action, Segment segment = Segment::Update, std::string_view tag = {});
  // Each returns whether it changed anything; null or stale handles change nothing.
  static bool Pause(RoutineHandle handle);
  static bool Resume(RoutineHandle handle);
  static bool Kill(RoutineHandle handle);
  // Kills every routine carrying the tag, whoever started it; returns how many.
  static int KillRoutines(std::string_view tag);

  static bool IsRunning(RoutineHandle handle);
  static bool IsPaused(RoutineHandle handle);
};

}  // namespace platform
