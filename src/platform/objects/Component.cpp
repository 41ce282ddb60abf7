#include "platform/objects/Component.h"

#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/base/Log.h"
#include "platform/objects/Transform.h"

namespace platform {

namespace {
std::uint64_t nextSequence = 1;
}  // namespace

Component::Component() : sequence_(nextSequence++) {}

Component::~Component() {
  if (!Engine::HasCurrent()) return;
  Engine::Current().lifecycle().Forget(*this);
  Engine::Current().routines().StopAllOf(*this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || destroying_ || !gameObject_->activeInHierarchy()) {
    Log::Error("cannot start a routine on '{}': its object is inactive or being destroyed",
               gameObject_ ? gameObject_->name() : name());
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), RoutineRunner::Lane::Component, this, {});
}

void Component::StopRoutine(RoutineHandle handle) {
  if (routineCount_ > 0) Engine::Current().routines().StopOf(*this, handle);
}

void Component::StopAllRoutines() {
  if (routineCount_ > 0) Engine::Current().routines().StopAllOf(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::Current().lifecycle().EnabledChanged(*this);
}

}  // namespace platform
