#include "gameplay/MovingHazard.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/Time.h"

void MovingHazard::Update() {
  if (travelled_ >= distance) return;
  if (!moving_) {
    const platform::Transform* runner = target.Get();
    if (target.WasSet() && !runner) return;  // the runner is gone: nothing to meet
    moving_ = !runner || std::abs(transform()->position().z - runner->position().z) <= startDistance;
    if (!moving_) return;
  }
  const float speed = glm::length(velocity);
  if (speed <= 0.0f) return;
  const float step = std::min(speed * platform::Time::deltaTime(), distance - travelled_);
  transform()->Translate(velocity / speed * step);
  travelled_ += step;
}
