/*
 * Plays a list of child tweens from a single clock. Adding a tween fixes its start on the timeline
 * and marks it nested, which makes the runner leave it alone. From then on Render turns the
 * sequence's time into a local time for each child, and starts, moves and completes it in the
 * order added. A false result from a child travels up to the runner, which kills the sequence and,
 * through OnKilled, its unfinished children.
 */
#include "platform/tweens/Sequence.h"

#include <algorithm>
#include <vector>

#include "platform/base/Assert.h"
#include "platform/tweens/TweenCore.h"

namespace platform {

namespace {

class SequenceCore final : public detail::TweenCore {
 public:
  struct Child {
    std::shared_ptr<TweenCore> tween;
    float start;
  };

  SequenceCore() { ease = Ease::Linear; }

  void Add(std::shared_ptr<TweenCore> tween, bool join) {
    TK_ASSERT(!started, "tweens are added to a sequence before it first moves");
    TK_ASSERT(!tween->started && !tween->nested, "a tween joins a sequence before it first moves, and only one");
    // With A (0.15 s) appended, B (0.85 s) joined and C (0.15 s) appended, the starts are 0, 0 and
    // 0.85 and the duration grows to 1.0.
    const float start = join ? lastStart_ : duration;
    tween->nested = true;
    duration = std::max(duration, start + tween->duration);
    lastStart_ = start;
    children_.push_back({std::move(tween), start});
  }

  bool Render(float time) override {
    const float t = duration > 0.0f ? EaseValue(ease, time / duration) * duration : 0.0f;
    for (std::size_t i = 0; i < children_.size(); ++i) {
      detail::TweenCore& child = *children_[i].tween;
      // Tested before Alive(), so a child that has already ended cannot bring the sequence down
      // when its target goes later.
      if (child.done()) continue;
      if (t < children_[i].start && time < duration) continue;  // not reached yet
      if (!child.started && !child.Start()) return false;
      if (!child.Alive()) return false;
      float local = time >= duration ? child.duration : std::clamp(t - children_[i].start, 0.0f, child.duration);
      // The same slack as in the runner: a local time of 0.4999995 in a 0.5 s child ends it in
      // this frame.
      if (static_cast<double>(local) >= static_cast<double>(child.duration) - EPSILON) local = child.duration;
      child.elapsed = local;
      if (!child.Render(local)) return false;
      if (local >= child.duration) {
        child.completed = true;
        if (child.onComplete) child.onComplete();
        if (killed) return true;  // the callback killed the sequence
      }
    }
    return true;
  }

 protected:
  void OnKilled() override {
    for (auto& child : children_) {
      if (!child.tween->done()) child.tween->Die();
    }
  }

 private:
  std::vector<Child> children_;
  float lastStart_ = 0.0f;
};

}  // namespace

Sequence Sequence::Create() { return Sequence(std::make_shared<SequenceCore>()); }

Sequence& Sequence::Append(Tween tween) {
  // The cast holds because a non-empty Sequence gets its core from Create. An empty handle on
  // either side adds nothing and takes up no time.
  if (core_ && tween.core_) static_cast<SequenceCore&>(*core_).Add(tween.core_, false);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (core_ && tween.core_) static_cast<SequenceCore&>(*core_).Add(tween.core_, true);
  return *this;
}

Sequence& Sequence::OnComplete(Action action) {
  Tween::OnComplete(std::move(action));
  return *this;
}

}  // namespace platform
