#include "platform/graphics/ParticleSystem.h"

#include <algorithm>

#include "platform/animation/AnimationSystem.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Random.h"

namespace platform {

void ParticleSystem::OnEnable() {
  AnimationSystem::Current().AddAfterAnimators(this);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  owed_ = 0.0f;
  Emit(burst);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // Room once for what a steady flow keeps alive (the rate over a lifetime, plus a burst),
  // so that a filling emitter does not grow its list frame after frame.
  const auto steady = static_cast<std::size_t>(
      std::min<float>(static_cast<float>(maxParticles),
                      emissionRate * std::max(0.01f, startLifetime) + static_cast<float>(std::max(burst, count)) + 1.0f));
  if (particles_.capacity() < steady) particles_.reserve(steady);
  const Vector3 origin = transform()->position();
  const Vector3 up = transform()->up();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    p.position = origin;
    p.velocity = Normalized(up * (1.0f - spread) + Random::insideUnitSphere() * spread) * startSpeed;
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
  }
}

void ParticleSystem::Tick(float dt) {
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.color = Color::Lerp(startColor, endColor, p.age / p.lifetime);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!playing_) return;
  const float before = elapsed_;
  elapsed_ += dt;
  const float active = std::min(elapsed_, duration) - std::min(before, duration);
  owed_ += std::max(0.0f, active) * emissionRate;
  // A little slack so that 60 per second at 60 frames per second is one per frame.
  const int count = static_cast<int>(owed_ + 1e-3f);
  owed_ -= static_cast<float>(count);
  Emit(count);
  if (elapsed_ >= duration) {
    if (loop) {
      elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
      Emit(burst);
    } else {
      playing_ = false;
    }
  }
}

}  // namespace platform
