/*
 * Records where the bodies are in each animated frame and turns that record into starting
 * velocities when physics takes over. LateUpdate fills a ring of positions, AnimatedVelocities
 * averages over it, and SetActive applies the result and empties the ring. Explode and Deactivate
 * both go through SetActive first.
 */
#include "gameplay/Ragdoll.h"

#include <algorithm>

#include "platform/objects/GameObject.h"
#include "platform/objects/LayerMask.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Trace.h"

void Ragdoll::SetActive(bool active) {
  active_ = active;
  if (platform::Animator* a = animator.Get()) a->SetEnabled(!active);
  // The simulated body starts with the velocity of its animated move.
  std::vector<platform::Vector3> velocities;
  // Velocities are collected before the loop below changes isKinematic, because both sources give
  // zero to a body that is not kinematic. Either way there is one entry per list slot, empty slots
  // included, so the indices match.
  if (!active || !AnimatedVelocities(velocities)) {
    velocities.clear();
    for (const auto& body : rigidbodies) {
      velocities.push_back(body && body->isKinematic && active ? body->velocity() : platform::Vector3(0.0f));
    }
  }
  keptFrames_ = 0;  // the next animated run starts its own record
  for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
    platform::Rigidbody* body = rigidbodies[i].Get();
    if (!body) continue;
    const bool wasKinematic = body->isKinematic;
    body->isKinematic = !active;
    // A body that was already simulated keeps its current motion, so a second SetActive(true) does
    // not restart it.
    if (active && wasKinematic) body->SetVelocity(velocities[i]);
  }
  platform::TraceEvent("ragdoll").Bool("active", active);
}

void Ragdoll::LateUpdate() {
  // While game time stands still, rows with equal end times would push the useful ones out of the
  // ring.
  if (active_ || platform::Time::deltaTime() <= 0.0f) return;  // nothing animated moved
  const std::size_t bodies = rigidbodies.size();
  // A row is as long as the body list, so after a change of its size the old offsets no longer fit
  // and the record starts again.
  if (positions_.size() != KEPT_FRAMES * bodies) {
    positions_.assign(KEPT_FRAMES * bodies, platform::Vector3(0.0f));
    keptFrames_ = 0;
  }
  newestFrame_ = (newestFrame_ + 1) % KEPT_FRAMES;
  frameEnds_[newestFrame_] = platform::Time::timeAsDouble() + platform::Time::deltaTime();
  for (std::size_t i = 0; i < bodies; ++i) {
    const platform::Rigidbody* body = rigidbodies[i].Get();
    positions_[newestFrame_ * bodies + i] = body ? body->transform()->position() : platform::Vector3(0.0f);
  }
  keptFrames_ = std::min(keptFrames_ + 1, KEPT_FRAMES);
}

bool Ragdoll::AnimatedVelocities(std::vector<platform::Vector3>& velocities) const {
  const std::size_t bodies = rigidbodies.size();
  if (keptFrames_ < 2 || positions_.size() != KEPT_FRAMES * bodies) return false;
  // The newest frame that ends at least VELOCITY_WINDOW before the newest one, or the oldest.
  const double newestEnd = frameEnds_[newestFrame_];
  std::size_t oldest = newestFrame_;
  for (std::size_t back = 1; back < keptFrames_; ++back) {
    // Adding KEPT_FRAMES first keeps the unsigned index from going below zero: newest 2 and back 5
    // give (2 + 64 - 5) % 64 = 61. With frames of 0.02 s the search stops at back 13, a span of
    // 0.26 s.
    oldest = (newestFrame_ + KEPT_FRAMES - back) % KEPT_FRAMES;
    if (newestEnd - frameEnds_[oldest] >= VELOCITY_WINDOW - platform::TimeState::EPSILON) break;
  }
  const double span = newestEnd - frameEnds_[oldest];
  if (!(span > 0.0)) return false;
  velocities.clear();
  for (std::size_t i = 0; i < bodies; ++i) {
    const platform::Rigidbody* body = rigidbodies[i].Get();
    const platform::Vector3 moved = positions_[newestFrame_ * bodies + i] - positions_[oldest * bodies + i];
    // A body that moved 0.52 units over a span of 0.26 s gets 2 units per second.
    velocities.push_back(body && body->isKinematic ? moved / static_cast<float>(span) : platform::Vector3(0.0f));
  }
  return true;
}

void Ragdoll::Explode() {
  SetActive(true);
  for (const auto& body : rigidbodies) {
    if (platform::Rigidbody* b = body.Get())
      b->AddForce(platform::Random::insideUnitSphere(), platform::ForceMode::Impulse);
  }
}

void Ragdoll::FindRbs() {
  rigidbodies.clear();
  for (platform::Rigidbody* body : gameObject()->GetComponentsInChildren<platform::Rigidbody>()) {
    rigidbodies.emplace_back(body);
  }
}

void Ragdoll::Deactivate() {
  SetActive(false);
  const int defaultLayer = platform::LayerMask::NameToLayer("Default");
  for (const auto& body : rigidbodies) {
    if (platform::Rigidbody* b = body.Get()) b->gameObject()->SetLayer(defaultLayer);
  }
}
