/*
 * Forwards each handle call to the shared core and does nothing, or returns false or 0, when the
 * handle is empty. Setters only store values, which the runner or Render reads when the tween next
 * moves.
 */
#include "platform/tweens/Tween.h"

#include "platform/tweens/TweenCore.h"

namespace platform {

bool Tween::IsActive() const { return core_ && !core_->done(); }
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Duration() const { return core_ ? core_->duration : 0.0f; }
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }

void Tween::Kill(bool complete) {
  if (!core_ || core_->done()) return;
  auto core = core_;  // the completion callback may drop the handle that called
  // Finish comes first because Die marks the tween killed. If Finish fails because the target is
  // gone, Die still ends the tween.
  if (complete) core->Finish();
  core->Die();
}

Tween& Tween::Pause() {
  if (core_) core_->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (core_) core_->paused = false;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (core_) core_->ease = ease;
  return *this;
}

Tween& Tween::OnComplete(Action action) {
  if (core_) core_->onComplete = std::move(action);
  return *this;
}

Tween& Tween::SetLink(Object* object) {
  if (core_) core_->link = Ref<Object>(object);
  return *this;
}

}  // namespace platform
