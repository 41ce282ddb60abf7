/*
 * Holds the scalar, vector and rotation maths that is too long for the header. The rotation
 * functions build on Normalized, which gives exact zero for a vector too short to have a
 * direction, and angles pass between degrees outside and radians inside. Apart from the velocity
 * that SmoothDamp updates for its caller, results depend on the arguments alone.
 */
#include "platform/base/Math.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Mathf::MoveTowards(float current, float target, float maxDelta) {
  // Tested first so that a step cannot overshoot: with maxDelta 3 and target 10, 0 moves to 3, but
  // 8 lands on 10.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// floor rounds towards minus infinity, so negative t wraps upwards: Repeat(-1, 3) is -1 + 3 = 2.
// The clamp catches results that rounding pushes just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

bool Mathf::Approximately(float a, float b) {
  // The tolerance is a millionth of the larger magnitude; next to zero, where that vanishes, the
  // Epsilon term takes over.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  const float originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limiting the distance the spring sees is what limits its speed; target moves along with it so
  // that current - target still equals change.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  const float temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // True when the output has passed the original target from either side. It is then put on the
  // target and, for a deltaTime above 0, the velocity becomes 0.
  if ((originalTo - current > 0.0f) == (output > originalTo)) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

Vector3 Mathf::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float deltaTime,
                          float maxSpeed) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vector3 change = current - target;
  const Vector3 originalTo = target;
  const float maxChange = maxSpeed * smoothTime;
  // Limits the length of the whole vector, not each component, so the direction of travel is kept.
  change = ClampMagnitude(change, maxChange);
  target = current - change;
  const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
  currentVelocity = (currentVelocity - omega * temp) * e;
  Vector3 output = target + (change + temp) * e;
  // Overshoot: the output passed the original target when both point the same way.
  if (glm::dot(originalTo - current, output - originalTo) > 0.0f) {
    output = originalTo;
    currentVelocity = (output - originalTo) / deltaTime;
  }
  return output;
}

Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

Vector3 ClampMagnitude(Vector3 v, float maxLength) {
  const float sq = glm::dot(v, v);
  // Comparing squares saves the root for short vectors. For SmoothDamp's default maxSpeed the
  // square overflows to infinity, so nothing is clamped.
  if (sq > maxLength * maxLength) return v * (maxLength / std::sqrt(sq));
  return v;
}

Vector3 Normalized(Vector3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vectors::zero;
}

Quaternion AngleAxis(float degrees, Vector3 axis) { return glm::angleAxis(degrees * Mathf::Deg2Rad, Normalized(axis)); }

Quaternion Euler(Vector3 degrees) {
  // Applied to a vector: z first, then x, then y.
  return AngleAxis(degrees.y, Vectors::up) * AngleAxis(degrees.x, Vectors::right) *
         AngleAxis(degrees.z, Vectors::forward);
}

namespace {
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative such as -1e-6 rounds to 360 when
  // added, which the next test turns into 0.
  if (d < 0.0f) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace

Vector3 EulerAngles(Quaternion rotation) {
  // R = Ry * Rx * Rz; with r(row, col): r(1,2) = -sin x, r(0,2) = sin y cos x, r(2,2) = cos y cos x,
  // r(1,0) = cos x sin z, r(1,1) = cos x cos z. GLM matrices are column-major: m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  // Rounding can carry the sine slightly past 1, where asin would return NaN.
  const float sinX = Mathf::Clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Within about 0.26 degrees of straight up or down cos x is nearly 0, and with it both arguments
  // of each atan2 below.
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: z folds into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) { return glm::slerp(a, b, Mathf::Clamp01(t)); }

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // b and -b are the same rotation; taking the one on a's side blends along the shorter arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(
      Quaternion(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

Quaternion LookRotation(Vector3 forward, Vector3 upwards) {
  const Vector3 f = Normalized(forward);
  if (f == Vectors::zero) return QuaternionIdentity();
  Vector3 r = glm::cross(upwards, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(Vectors::forward, f);  // looking straight up or down
  r = Normalized(r);
  // f and r are perpendicular unit vectors, so u already has length 1. The columns r, u, f are
  // where x, y and z end up.
  const Vector3 u = glm::cross(f, r);
  return glm::quat_cast(glm::mat3(r, u, f));
}

float Angle(Quaternion a, Quaternion b) {
  // The dot product is the cosine of half the angle, hence the doubling below. fabs makes q and -q
  // count as equal, and min keeps acos in its domain.
  const float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

}  // namespace platform
