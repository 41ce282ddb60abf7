/*
 * Adds a fading sine offset to the transform's position and remembers the amount in applied_, so
 * that exactly this much can be subtracted later. Whatever moves the transform between Update and
 * LateUpdate therefore works on the unshaken position.
 */
#include "camera/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/objects/Transform.h"
#include "platform/runtime/Time.h"

void CameraShake::Shake(float strength) {
  strength = std::clamp(strength, 0.0f, 1.0f);
  // Compares with the faded strength, so 0.3 replaces a full shake that is down to 0.25.
  if (strength <= this->strength()) return;
  start_ = strength;
  elapsed_ = 0.0f;
}

float CameraShake::strength() const {
  if (seconds <= 0.0f || elapsed_ >= seconds) return 0.0f;
  // Squared fade: with seconds at 0.35, a shake of 1 is at 0.25 after 0.175.
  const float left = 1.0f - elapsed_ / seconds;
  return start_ * left * left;
}

void CameraShake::TakeOff() {
  if (applied_ == platform::Vector3(0.0f)) return;
  transform()->SetPosition(transform()->position() - applied_);
  applied_ = platform::Vector3(0.0f);
}

void CameraShake::Update() { TakeOff(); }

void CameraShake::LateUpdate() {
  TakeOff();
  elapsed_ += platform::Time::unscaledDeltaTime();
  const float now = strength();
  if (now <= 0.0f) return;
  const float t = platform::Time::unscaledTime();
  // Two incommensurate wobbles per axis: irregular enough to read as a knock.
  const float x = std::sin(t * 71.0f) * 0.7f + std::sin(t * 43.0f + 1.3f) * 0.3f;
  const float y = std::sin(t * 59.0f + 2.1f) * 0.6f + std::sin(t * 37.0f) * 0.4f;
  applied_ = platform::Vector3(x, y * 0.7f, 0.0f) * (amplitude * now);
  transform()->SetPosition(transform()->position() + applied_);
}

void CameraShake::OnDisable() { TakeOff(); }
