/*
 * Moves the object by a length per frame rather than by a position in time, splitting that length
 * where the stretch ends.
 */
#include "gameplay/MovingHazard.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"

void MovingHazard::Update() {
  if (travelled_ >= distance && !pingPong) return;
  if (!moving_) {
    const platform::Transform* runner = target.Get();
    if (target.WasSet() && !runner) return;  // the runner is gone: nothing to meet
    // Latched: once started, the hazard keeps moving however far away the runner gets.
    moving_ = !runner || std::abs(transform()->position().z - runner->position().z) <= startDistance;
    if (!moving_) return;
  }
  const float speed = glm::length(velocity);
  if (speed <= 0.0f) return;
  float left = speed * platform::Time::deltaTime();
  // One frame may cross an end: with distance 6, 5.9 travelled and 0.3 left, it goes 0.1 on, turns
  // and goes 0.2 back. The distance test matters for pingPong, where a stretch of 0 would loop for
  // ever.
  while (left > 0.0f && distance > 0.0f) {
    if (travelled_ >= distance) {
      if (!pingPong) return;
      velocity = -velocity;  // turn round at the end of the stretch
      travelled_ = 0.0f;
    }
    const float step = std::min(left, distance - travelled_);
    transform()->Translate(velocity / speed * step);
    travelled_ += step;
    left -= step;
  }
}
