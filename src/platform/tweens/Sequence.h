#pragma once
// Sequence: tweens played on one timeline, one after the other (Append) or together (Join).
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::Scale(t, 1.0f, 0.15f)).Join(Tweens::LocalJump(t, end, 1.0f, 1, 0.85f))
//    .Append(Tweens::Scale(t, 0.0f, 0.15f)).OnComplete(Bind<&Text::Hide>(this));
//
// A sequence plays from the moment it is made, like any tween; Pause and Play hold and
// resume it. Tweens added to it leave the engine's own list and move only with the
// sequence: each starts (takes its start value) when the timeline reaches it, ends exactly
// on its end value, and runs its own completion callback; the sequence's callback runs after
// the last one. Add tweens right after making them, before the sequence or they first move.
// If any object one of its tweens writes to is destroyed, the whole sequence dies silently.

#include <memory>

#include "platform/tweens/Tween.h"

namespace platform {

class Sequence : public Tween {
 public:
  Sequence() = default;

  // Starts `tween` when everything added so far has ended.
  Sequence& Append(Tween tween);
  // Starts `tween` together with the last tween appended (at the start if none was).
  Sequence& Join(Tween tween);
  Sequence& OnComplete(Action action);

 private:
  friend class Tweens;
  static Sequence Create();
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace platform
