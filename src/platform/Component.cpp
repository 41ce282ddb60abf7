/*
 * Numbers components in order of construction and tells the engine's lifecycle when one is
 * destroyed or switched.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"

namespace platform {

namespace {
std::uint64_t nextSequence = 1;
}  // namespace

Component::Component() : sequence_(nextSequence++) {}

Component::~Component() {
  // A component may be destroyed while no engine is current.
  if (Engine::HasCurrent()) Engine::Current().lifecycle().Forget(*this);
}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Engine::Current().lifecycle().EnabledChanged(*this);
}

}  // namespace platform
