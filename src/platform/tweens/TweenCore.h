#pragma once
// The running state behind Tween and Sequence handles. Internal to the tween engine
// (Tween, Sequence, Tweens, TweenRunner); game code holds handles.

#include <memory>
#include <vector>

#include "platform/base/Callback.h"
#include "platform/objects/Ref.h"
#include "platform/tweens/Ease.h"

namespace platform::detail {

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Slack when comparing elapsed time with a duration: frame times of 1/60 s do not sum
  // exactly in binary, and a 0.5 s tween must end on frame 30.
  static constexpr double EPSILON = 1e-6;

  float duration = 0.0f;
  double elapsed = 0.0;  // double, so that long tweens do not drift
  Ease ease = Ease::OutQuad;
  Action onComplete;
  Ref<Object> target;    // the object the tween writes to; the tween dies with it
  Ref<Object> link;      // a further object it dies with (SetLink)
  bool started = false;  // start values taken
  bool completed = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;  // owned by a sequence, which advances it

  bool done() const { return completed || killed; }
  // Ends the tween without its callback (a sequence ends its unfinished tweens too).
  void Die() {
    if (killed) return;
    killed = true;
    OnKilled();
  }
  // False once a tracked object is gone.
  bool Alive() const { return (!target.WasSet() || target) && (!link.WasSet() || link); }

  // Takes the start values. False when the tween cannot run (its target is gone).
  bool Start() {
    if (!Alive()) return false;
    started = true;
    return OnStart();
  }
  // Moves to `time` seconds (0 to duration) and writes the value. False when the tween
  // had to die on the way (a sequence whose child lost its target).
  virtual bool Render(float time) = 0;
  // Moves to the end, writes the end value and runs the completion callback.
  // False when the tween died instead.
  bool Finish() {
    if (!started && !Start()) return false;
    if (!Alive() || !Render(duration)) return false;
    elapsed = duration;
    completed = true;
    if (onComplete) onComplete();
    return true;
  }

 protected:
  virtual bool OnStart() { return true; }
  virtual void OnKilled() {}
  float Progress(float time) const { return duration > 0.0f ? time / duration : 1.0f; }
};

}  // namespace platform::detail
