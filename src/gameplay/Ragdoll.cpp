#include "gameplay/Ragdoll.h"

#include "platform/objects/GameObject.h"
#include "platform/objects/LayerMask.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Trace.h"

void Ragdoll::SetActive(bool active) {
  active_ = active;
  if (platform::Animator* a = animator.Get()) a->SetEnabled(!active);
  // A kinematic body reports the velocity of its last animated move; the simulated body
  // starts with it.
  std::vector<platform::Vector3> velocities;
  velocities.reserve(rigidbodies.size());
  for (const auto& body : rigidbodies) {
    velocities.push_back(body && body->isKinematic && active ? body->velocity() : platform::Vector3(0.0f));
  }
  for (std::size_t i = 0; i < rigidbodies.size(); ++i) {
    platform::Rigidbody* body = rigidbodies[i].Get();
    if (!body) continue;
    const bool wasKinematic = body->isKinematic;
    body->isKinematic = !active;
    if (active && wasKinematic) body->SetVelocity(velocities[i]);
  }
  platform::TraceEvent("ragdoll").Bool("active", active);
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
