#include "platform/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/animation/AnimationSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Random.h"

namespace platform {

namespace {

// The per-particle work: plain loops over separate arrays, which the compiler turns into
// vector code (the arrays never overlap, which __restrict tells it).

void Age(std::size_t n, float dt, float* __restrict age) {
  for (std::size_t i = 0; i < n; ++i) age[i] += dt;
}

// Ages by dt and moves each particle along its exact path (straight, plus gravity) for the
// time it has not moved yet: dt in a steady flow, up to `wait` after steps out of view.
void Move(std::size_t n, float dt, float wait, float gravity, float* __restrict age, float* __restrict x,
          float* __restrict y, float* __restrict z, const float* __restrict vx, float* __restrict vy,
          const float* __restrict vz) {
  for (std::size_t i = 0; i < n; ++i) {
    const float a = age[i] + dt;
    age[i] = a;
    const float t = std::min(a, wait);
    x[i] += vx[i] * t;
    y[i] += (vy[i] - 0.5f * gravity * t) * t;
    z[i] += vz[i] * t;
    vy[i] -= gravity * t;
  }
}

// One channel from `from` to `to` over each particle's lifetime. Only alive particles come
// here (0 <= age < lifetime), so the share needs no clamp, and without one the loop is vector
// code (a float compare in it would keep the compiler from that, as it may trap).
void Fade(std::size_t n, float from, float to, const float* __restrict age, const float* __restrict lifetime,
          float* __restrict channel) {
  const float change = to - from;
  for (std::size_t i = 0; i < n; ++i) channel[i] = from + change * (age[i] / lifetime[i]);
}

}  // namespace

void ParticleSystem::OnEnable() {
  AnimationSystem::Current().AddAfterAnimators(this);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0.0f;
  owed_ = 0.0f;
  // Room for what a steady flow keeps alive: a lifetime of emission (and a little over, for
  // frames longer than 1/60 s), the bursts out meanwhile. Twice that, so that the dead front is
  // given back only once in a while.
  const float lifetime = std::max(0.01f, startLifetime);
  const float bursts = loop ? std::floor(lifetime / std::max(duration, 1e-3f)) + 2.0f : 1.0f;
  const float steady =
      std::max(0.0f, emissionRate) * (lifetime + 0.1f) + static_cast<float>(std::max(0, burst)) * bursts;
  const auto room = static_cast<std::size_t>(std::min(steady + 2.0f, static_cast<float>(std::max(0, maxParticles))));
  if (capacity_ < 2 * room) Resize(2 * room);
  Emit(burst, Origin());
}

void ParticleSystem::Stop() { playing_ = false; }

bool ParticleSystem::InView(Vector3 origin) const {
  const Camera* camera = Camera::main();
  if (!camera) return true;
  const float lifetime = std::max(0.01f, startLifetime);
  const float reach = std::abs(startSpeed) * lifetime + 0.5f * std::abs(gravity) * lifetime * lifetime +
                      std::abs(startSize) + REACH_MARGIN;
  return camera->viewVolume().Overlaps(origin, reach);
}

void ParticleSystem::Tick(float dt) {
  if (count_ == 0 && !playing_) return;
  const Vector3 origin = Origin();
  seen_ = InView(origin);
  if (count_ > 0) {
    if (seen_) {
      Move(count_, dt, waited_ + dt, gravity, lane(AGE), lane(X), lane(Y), lane(Z), lane(VX), lane(VY), lane(VZ));
      waited_ = 0.0f;
    } else {
      Age(count_, dt, lane(AGE));
      waited_ += dt;
    }
    Retire();
    if (seen_) {
      const float* age = lane(AGE);
      const float* lifetime = lane(LIFETIME);
      Fade(count_, startColor.r, endColor.r, age, lifetime, lane(R));
      Fade(count_, startColor.g, endColor.g, age, lifetime, lane(G));
      Fade(count_, startColor.b, endColor.b, age, lifetime, lane(B));
      Fade(count_, startColor.a, endColor.a, age, lifetime, lane(A));
    }
  }
  if (count_ == 0) waited_ = 0.0f;

  if (!playing_) return;
  const float before = elapsed_;
  elapsed_ += dt;
  const float active = std::min(elapsed_, duration) - std::min(before, duration);
  owed_ += std::max(0.0f, active) * emissionRate;
  // A little slack so that 60 per second at 60 frames per second is one per frame.
  const int count = static_cast<int>(owed_ + 1e-3f);
  owed_ -= static_cast<float>(count);
  Emit(count, origin);
  if (elapsed_ >= duration) {
    if (loop) {
      elapsed_ = std::fmod(elapsed_, std::max(duration, 1e-3f));
      Emit(burst, origin);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Retire() {
  const float* age = lane(AGE);
  const float* lifetime = lane(LIFETIME);
  if (!mixedLifetimes_) {
    // One lifetime and the same steps for all: ages fall from the oldest to the newest, so
    // the dead are the front.
    std::size_t dead = 0;
    while (dead < count_ && age[dead] >= lifetime[dead]) ++dead;
    head_ += dead;
    count_ -= dead;
  } else {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count_; ++i) {
      if (age[i] >= lifetime[i]) continue;
      if (kept != i) {
        for (int l = 0; l < LANES; ++l) lane(static_cast<Lane>(l))[kept] = lane(static_cast<Lane>(l))[i];
      }
      ++kept;
    }
    count_ = kept;
  }
  if (count_ == 0) {
    head_ = 0;
    mixedLifetimes_ = false;
  }
}

Vector3 ParticleSystem::Origin() {
  const Transform& t = *transform();
  if (!poseStamp_.Holds(t)) {
    origin_ = t.position();
    up_ = t.up();
    poseStamp_.Take(t);
  }
  return origin_;
}

void ParticleSystem::Emit(int count, Vector3 origin) {
  if (count <= 0) return;
  const Vector3 up = up_;
  const float lifetime = std::max(0.01f, startLifetime);
  for (int i = 0; i < count && count_ < static_cast<std::size_t>(std::max(0, maxParticles)); ++i) {
    const Vector3 velocity = Normalized(up * (1.0f - spread) + Random::insideUnitSphere() * spread) * startSpeed;
    MakeRoom();
    if (count_ > 0 && lane(LIFETIME)[count_ - 1] != lifetime) mixedLifetimes_ = true;
    const float values[LANES] = {origin.x, origin.y,  origin.z,     velocity.x,   velocity.y,   velocity.z,  0.0f,
                                 lifetime, startSize, startColor.r, startColor.g, startColor.b, startColor.a};
    for (int l = 0; l < LANES; ++l) lane(static_cast<Lane>(l))[count_] = values[l];
    ++count_;
  }
}

void ParticleSystem::MakeRoom() {
  if (head_ + count_ < capacity_) return;
  if (head_ > 0 && head_ * 4 >= capacity_) {
    // A quarter or more of the room is dead front: move the alive ones down to the start.
    for (int l = 0; l < LANES; ++l) {
      float* start = lanes_.data() + static_cast<std::size_t>(l) * capacity_;
      std::memmove(start, start + head_, count_ * sizeof(float));
    }
    head_ = 0;
    return;
  }
  Resize(std::max<std::size_t>(16, 2 * capacity_));
}

void ParticleSystem::Resize(std::size_t capacity) {
  std::vector<float> lanes(LANES * capacity);
  for (int l = 0; l < LANES; ++l) {
    const float* from = lane(static_cast<Lane>(l));
    std::copy(from, from + count_, lanes.data() + static_cast<std::size_t>(l) * capacity);
  }
  lanes_.swap(lanes);
  capacity_ = capacity;
  head_ = 0;
}

ParticleSystem::Particle ParticleSystem::ParticleAt(std::size_t i) const {
  Particle p;
  p.position = {lane(X)[i], lane(Y)[i], lane(Z)[i]};
  p.velocity = {lane(VX)[i], lane(VY)[i], lane(VZ)[i]};
  p.age = lane(AGE)[i];
  p.lifetime = lane(LIFETIME)[i];
  p.size = lane(SIZE)[i];
  p.color = {lane(R)[i], lane(G)[i], lane(B)[i], lane(A)[i]};
  return p;
}

}  // namespace platform
