#pragma once
// Tweens: makes the tweens of the engine's tween runner (see Tween and Sequence).
//
// Every tween eases with OutQuad unless SetEase says otherwise, takes its start value when
// it first moves and ends exactly on its end value. A shortcut given a null target returns
// an empty handle and animates nothing. Shortcuts on a Transform or an Image die with it.

#include <functional>

#include "platform/base/Math.h"
#include "platform/tweens/Sequence.h"
#include "platform/tweens/Tween.h"

namespace platform {

class Image;
class Transform;

class Tweens {
 public:
  Tweens() = delete;

  // A float read with getter and written with setter, towards endValue. When target is
  // given (the object that getter and setter reach into), the tween dies with it.
  static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float endValue,
                  float duration);

  // The world x of the transform; y and z stay whatever they are meanwhile.
  static Tween MoveX(Transform* transform, float endValue, float duration);
  // The local y of the transform; x and z stay whatever they are meanwhile.
  static Tween LocalMoveY(Transform* transform, float endValue, float duration);
  // The local scale, towards endValue (or a uniform endValue).
  static Tween Scale(Transform* transform, Vector3 endValue, float duration);
  static Tween Scale(Transform* transform, float endValue, float duration);
  // The local position, moved to endValue with the ease while its y also follows
  // numJumps arcs (parabolas over equal parts of the duration) of jumpPower height.
  static Tween LocalJump(Transform* transform, Vector3 endValue, float jumpPower, int numJumps, float duration);
  // The fill amount of the image.
  static Tween FillAmount(Image* image, float endValue, float duration);
  // The local scale swings around its start: `vibrato` swings over the duration, the first
  // to start + punch, each smaller than the last, every other one back past the start by
  // `elasticity` of its size (1: as far as forward, 0: only back to the start); the last
  // part returns exactly to the start.
  static Tween PunchScale(Transform* transform, Vector3 punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);

  // An empty sequence, playing; fill it at once (see Sequence).
  static Sequence NewSequence();

  // Top-level tweens and sequences the runner holds now, for tests and diagnostics.
  static std::size_t PlayingCount();
};

}  // namespace platform
