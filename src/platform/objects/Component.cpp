/*
 * Connects a component to the run's services: routine calls go to the RoutineRunner, changes of
 * enabled go to the Lifecycle, and destruction withdraws it from both.
 */
#include "platform/objects/Component.h"

#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Lifecycle.h"
#include "platform/objects/Transform.h"
#include "platform/routines/RoutineRunner.h"

namespace platform {

namespace {
std::uint64_t nextSequence = 1;
}  // namespace

Component::Component() : sequence_(nextSequence++) {}

Component::~Component() {
  // Without a current Lifecycle there is no frame list to leave, so the rest is skipped.
  if (!Lifecycle::HasCurrent()) return;
  Lifecycle::Current().Forget(*this);
  RoutineRunner::Current().StopAllOf(*this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || destroying_ || !gameObject_->activeInHierarchy()) {
    Log::Error("cannot start a routine on '{}': its object is inactive or being destroyed",
               gameObject_ ? gameObject_->name() : name());
    return {};
  }
  return RoutineRunner::Current().Start(std::move(routine), RoutineRunner::Lane::Component, this, {});
}

void Component::StopRoutine(RoutineHandle handle) {
  // A component without routines returns here without looking up the runner.
  if (routineCount() > 0) RoutineRunner::Current().StopOf(*this, handle);
}

void Component::StopAllRoutines() {
  if (routineCount() > 0) RoutineRunner::Current().StopAllOf(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Set before the notification, because EnabledChanged reads the flag to choose between OnEnable
  // and OnDisable.
  enabled_ = enabled;
  Lifecycle::Current().EnabledChanged(*this);
}

}  // namespace platform
