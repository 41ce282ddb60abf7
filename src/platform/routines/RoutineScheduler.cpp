/*
 * Forwards scheduler calls to the current RoutineRunner and keeps no state of its own; segments
 * are translated to lanes on the way in, and handles pass through unchanged.
 */
#include "platform/routines/RoutineScheduler.h"

#include "platform/routines/RoutineRunner.h"

namespace platform {

namespace {
RoutineRunner& R() { return RoutineRunner::Current(); }

RoutineRunner::Lane LaneOf(Segment segment) {
  switch (segment) {
    case Segment::FixedUpdate: return RoutineRunner::Lane::FixedUpdate;
    case Segment::LateUpdate: return RoutineRunner::Lane::LateUpdate;
    case Segment::Update: break;
  }
  // Update and any value outside the enum end here; Lane::Component is never returned, as
  // StartCall's assertion requires.
  return RoutineRunner::Lane::Update;
}
}  // namespace

RoutineHandle RoutineScheduler::RunRoutine(Routine routine, Segment segment, std::string_view tag) {
  // With a null owner, StopAllOf and StopOf never match this routine; its first step runs before
  // the handle is returned.
  return R().Start(std::move(routine), LaneOf(segment), nullptr, tag);
}
RoutineHandle RoutineScheduler::CallEveryRun(Action action, Segment segment, std::string_view tag) {
  return R().StartCall(std::move(action), LaneOf(segment), tag);
}
bool RoutineScheduler::Pause(RoutineHandle handle) { return R().Pause(handle); }
bool RoutineScheduler::Resume(RoutineHandle handle) { return R().Resume(handle); }
bool RoutineScheduler::Kill(RoutineHandle handle) { return R().Kill(handle); }
int RoutineScheduler::KillRoutines(std::string_view tag) { return R().KillTagged(tag); }
bool RoutineScheduler::IsRunning(RoutineHandle handle) { return R().IsRunning(handle); }
bool RoutineScheduler::IsPaused(RoutineHandle handle) { return R().IsPaused(handle); }

}  // namespace platform
