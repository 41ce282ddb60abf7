#pragma once
// Tween: a handle to a value animated over time (see Tweens for the kinds).
//
// A tween plays from the moment it is made: the engine advances it at frame step 6, after
// Update and the routines, by the scaled frame time (a tween made during Update first moves
// in that same frame). It takes its start value when it first moves, so a tween in a
// sequence starts from whatever value the object has when the sequence reaches it. At the
// end it writes the end value exactly and runs its completion callback.
//
// A tween dies silently, without its callback, when the object it writes to (or the object
// given to SetLink) is destroyed. A completion callback made with Bind to a component is
// skipped as well once that component is gone.
//
// Handles are cheap to copy and may outlive the tween: once it has completed or been killed
// IsActive() is false and Kill() does nothing. A default-made handle is empty, as is the
// handle a shortcut returns for a null target; every operation on it does nothing.

#include <memory>

#include "platform/base/Callback.h"
#include "platform/tweens/Ease.h"

namespace platform {

class Object;
namespace detail {
class TweenCore;
}

class Tween {
 public:
  Tween() = default;

  // Neither completed nor killed.
  bool IsActive() const;
  bool IsComplete() const;
  float Duration() const;
  float Elapsed() const;

  // Stops the tween where it stands, without its callback; with complete, jumps to the end
  // first (end value and completion callback). A sequence completes its tweens in order.
  void Kill(bool complete = false);
  // Holds the tween where it is; Play resumes it. Tweens inside a sequence follow it.
  Tween& Pause();
  Tween& Play();

  // Set these right after making the tween, before it first moves.
  Tween& SetEase(Ease ease);
  Tween& OnComplete(Action action);
  // The tween also dies with this object.
  Tween& SetLink(Object* object);

  // Whether the handle was ever given a tween.
  explicit operator bool() const { return core_ != nullptr; }

 protected:
  friend class Sequence;
  friend class Tweens;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  std::shared_ptr<detail::TweenCore> core_;
};

}  // namespace platform
