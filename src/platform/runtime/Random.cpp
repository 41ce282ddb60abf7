#include "platform/runtime/Random.h"

#include <cmath>

#include "platform/runtime/Runtime.h"

namespace platform {

void XorShift128::Seed(std::uint32_t seed) {
  // The four words are spread from the seed with the usual 1812433253 recurrence.
  x_ = seed;
  y_ = x_ * 1812433253u + 1u;
  z_ = y_ * 1812433253u + 1u;
  w_ = z_ * 1812433253u + 1u;
}

std::uint32_t XorShift128::Next() {
  const std::uint32_t t = x_ ^ (x_ << 11);
  x_ = y_;
  y_ = z_;
  z_ = w_;
  w_ = w_ ^ (w_ >> 19) ^ (t ^ (t >> 8));
  return w_;
}

namespace {
XorShift128& R() { return Runtime::Current().random(); }
constexpr std::uint32_t MANTISSA = 0x7FFFFFu;
}  // namespace

void Random::InitState(std::uint32_t seed) { R().Seed(seed); }

float Random::value() { return static_cast<float>(R().Next() & MANTISSA) / static_cast<float>(MANTISSA); }

int Random::Range(int min, int max) {
  if (max <= min) return min;
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(R().Next() % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
  // Rejection sampling: uniform in the cube, kept when inside the ball.
  for (;;) {
    const Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace platform
