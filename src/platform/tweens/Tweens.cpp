/*
 * Builds the concrete tweens and hands them to the current runner. Each kind stores its end state
 * when made, reads its start state in OnStart, and in Render computes the value from the time
 * alone rather than adding to the last frame's value. The factories reject null arguments, wrap
 * the target in a core, and pass it through Play, which fills in the shared fields and registers
 * it. The runner and the returned handle then share the core.
 */
#include "platform/tweens/Tweens.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/Transform.h"
#include "platform/tweens/TweenCore.h"
#include "platform/tweens/TweenRunner.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {

class FloatTween final : public detail::TweenCore {
 public:
  FloatTween(std::function<float()> getter, std::function<void(float)> setter, float to)
      : getter_(std::move(getter)), setter_(std::move(setter)), to_(to) {}

  bool OnStart() override {
    from_ = getter_();
    return true;
  }
  bool Render(float time) override {
    const float e = EaseValue(ease, Progress(time));
    // At the end to_ is written directly, since from_ + (to_ - from_) can differ from it by float
    // rounding. A zero duration also lands here on the first move.
    setter_(time >= duration ? to_ : from_ + (to_ - from_) * e);
    return true;
  }

 private:
  std::function<float()> getter_;
  std::function<void(float)> setter_;
  float from_ = 0.0f;
  float to_;
};

class ScaleTween final : public detail::TweenCore {
 public:
  ScaleTween(Transform* transform, Vector3 to) : transform_(transform), to_(to) {}

  bool OnStart() override {
    from_ = transform_->localScale();
    return true;
  }
  bool Render(float time) override {
    const float e = EaseValue(ease, Progress(time));
    transform_->SetLocalScale(time >= duration ? to_ : from_ + (to_ - from_) * e);
    return true;
  }

 private:
  // A raw pointer: the runner and SequenceCore test Alive() before they render, and Play has set
  // `target` to this same transform.
  Transform* transform_;  // alive while `target` is
  Vector3 from_{0.0f};
  Vector3 to_;
};

class JumpTween final : public detail::TweenCore {
 public:
  // At least one jump, so a count of zero or less still gives a single arc.
  JumpTween(Transform* transform, Vector3 to, float power, int jumps)
      : transform_(transform), to_(to), power_(power), jumps_(std::max(1, jumps)) {}

  bool OnStart() override {
    from_ = transform_->localPosition();
    return true;
  }
  bool Render(float time) override {
    if (time >= duration) {
      transform_->SetLocalPosition(to_);
      return true;
    }
    // The arcs follow the linear progress p while the path follows the eased e, so with an ease
    // other than Linear the jumps take equal time but cover unequal distances.
    const float p = Progress(time);
    const float e = EaseValue(ease, p);
    Vector3 position = from_ + (to_ - from_) * e;
    // Each jump is a parabola over its share of the time, 0 at both ends, power at the top.
    const float f = p * static_cast<float>(jumps_) - std::floor(p * static_cast<float>(jumps_));
    // 4 * f * (1 - f) peaks at 1 when f is 0.5. With 2 jumps, p = 0.25 gives f = 0.5, the top of
    // the first arc, and p = 0.5 gives f = 0, the landing between them.
    position.y += power_ * 4.0f * f * (1.0f - f);
    transform_->SetLocalPosition(position);
    return true;
  }

 private:
  Transform* transform_;
  Vector3 from_{0.0f};
  Vector3 to_;
  float power_;
  int jumps_;
};

class PunchTween final : public detail::TweenCore {
 public:
  PunchTween(Transform* transform, Vector3 punch, int vibrato, float elasticity)
      : transform_(transform), punch_(punch), swings_(std::max(1, vibrato)), elasticity_(Mathf::Clamp01(elasticity)) {}

  bool OnStart() override {
    // The punch is relative to this scale and ends on it, so a punch that starts while another
    // tween is changing the scale returns to the value found at that moment.
    start_ = transform_->localScale();
    return true;
  }
  bool Render(float time) override {
    if (time >= duration) {
      transform_->SetLocalScale(start_);
      return true;
    }
    // Waypoints 0 (the start), the swings 1..n, then n + 1 (the start again), equally spaced
    // over the eased time.
    const float u = EaseValue(ease, Progress(time)) * static_cast<float>(swings_ + 1);
    // Capped at swings_ so that, if rounding brings u up to swings_ + 1, the last segment is used
    // with f = 1 and ends at the start scale.
    const int k = std::min(static_cast<int>(u), swings_);
    const float f = u - static_cast<float>(k);
    // With 10 swings and elasticity 1, u = 5.5 lies halfway between waypoint 5 (0.6 of the punch)
    // and waypoint 6 (-0.5 of it), an offset of 0.05 of the punch.
    transform_->SetLocalScale(start_ + Waypoint(k) + (Waypoint(k + 1) - Waypoint(k)) * f);
    return true;
  }

 private:
  // Offset from the start at waypoint i: swing i shrinks linearly; even swings go the other
  // way, scaled by the elasticity.
  Vector3 Waypoint(int i) const {
    // Both ends have no offset, so the first segment leaves from the start scale and the last one
    // comes back to it.
    if (i <= 0 || i > swings_) return Vector3(0.0f);
    // With 4 swings the sizes are 1, 0.75, 0.5 and 0.25; swings 2 and 4 then get a minus sign and
    // the elasticity.
    const float size = static_cast<float>(swings_ - i + 1) / static_cast<float>(swings_);
    return punch_ * (i % 2 == 1 ? size : -size * elasticity_);
  }

  Transform* transform_;
  Vector3 start_{1.0f};
  Vector3 punch_;
  int swings_;
  float elasticity_;
};

// Target and duration are set before the handle reaches the caller, because a sequence reads the
// duration as soon as the tween is added. A negative duration becomes 0, and such a tween ends on
// its first move, not here.
std::shared_ptr<detail::TweenCore> Play(std::shared_ptr<detail::TweenCore> core, Object* target, float duration) {
  core->target = Ref<Object>(target);
  core->duration = std::max(0.0f, duration);
  TweenRunner::Current().Add(core);
  return core;
}

}  // namespace

Tween Tweens::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                 float duration) {
  // Calling an empty std::function throws, so a missing one gives an empty handle instead of
  // failing later inside the runner.
  if (!getter || !setter) return {};
  return Tween(Play(std::make_shared<FloatTween>(std::move(getter), std::move(setter), endValue), target, duration));
}

Tween Tweens::MoveX(Transform* transform, float endValue, float duration) {
  if (!transform) return {};
  return Tween(Play(std::make_shared<FloatTween>([transform] { return transform->position().x; },
                                                 [transform](float x) {
                                                   // The position is read again on each move. A copy
                                                   // kept from the start would undo changes that other
                                                   // code or another tween makes to y and z.
                                                   Vector3 p = transform->position();
                                                   p.x = x;
                                                   transform->SetPosition(p);
                                                 },
                                                 endValue),
                    transform, duration));
}

Tween Tweens::LocalMoveY(Transform* transform, float endValue, float duration) {
  if (!transform) return {};
  return Tween(Play(std::make_shared<FloatTween>([transform] { return transform->localPosition().y; },
                                                 [transform](float y) {
                                                   // Works on the local position, so a moving parent
                                                   // carries the object along while its local y is
                                                   // animated.
                                                   Vector3 p = transform->localPosition();
                                                   p.y = y;
                                                   transform->SetLocalPosition(p);
                                                 },
                                                 endValue),
                    transform, duration));
}

Tween Tweens::Scale(Transform* transform, Vector3 endValue, float duration) {
  if (!transform) return {};
  return Tween(Play(std::make_shared<ScaleTween>(transform, endValue), transform, duration));
}

Tween Tweens::Scale(Transform* transform, float endValue, float duration) {
  return Scale(transform, Vector3(endValue), duration);
}

Tween Tweens::LocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration) {
  if (!transform) return {};
  return Tween(Play(std::make_shared<JumpTween>(transform, endValue, jumpPower, numJumps), transform, duration));
}

Tween Tweens::FillAmount(Image* image, float endValue, float duration) {
  if (!image) return {};
  return Tween(Play(std::make_shared<FloatTween>([image] { return image->fillAmount(); },
                                                 [image](float v) { image->SetFillAmount(v); }, endValue),
                    image, duration));
}

Tween Tweens::PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato, float elasticity) {
  if (!transform) return {};
  return Tween(Play(std::make_shared<PunchTween>(transform, punch, vibrato, elasticity), transform, duration));
}

Sequence Tweens::NewSequence() {
  Sequence sequence = Sequence::Create();
  // Registered while still empty, with duration 0. If the runner reaches it in that state it
  // completes at once, and a later Append fails the assert in Add, so fill it before the next
  // Update.
  TweenRunner::Current().Add(sequence.core_);
  return sequence;
}

std::size_t Tweens::PlayingCount() { return TweenRunner::Current().playingCount(); }

}  // namespace platform
