#pragma once
// ParticleSystem: a simple emitter of billboard particles (confetti, sparks, flames).
//
// Play() starts emitting from the object's position: `burst` particles at once, then
// `emissionRate` per second for `duration` seconds (again and again with loop). Stop()
// ends the emission; particles already out live their lifetime. isPlaying() is true from
// Play() until Stop() or the end of a non-looping duration. Particles move in world
// space with their start velocity and gravity, and fade from startColor to endColor.
// Stepped at frame step 7 with scaled time. Directions use the engine's random generator.
//
// Only what can be seen is moved. While the ball its particles can reach (REACH_MARGIN more
// than they fly in a lifetime) is outside the main camera's view volume, a step ages the
// particles, retires those past their lifetime and emits as ever, but leaves positions and
// colours where they were; the first step in view moves each particle along its path for the
// time it waited, so a looping effect shows what it would have shown had it been stepped all
// along. Emission, and with it every draw from the engine's random generator, does not depend
// on being seen: a run repeats exactly, camera or not. Without a main camera everything is
// moved.
//
// The particles are plain arrays, one per quantity, oldest first. Their room is reserved at
// the first Play for what a steady flow keeps alive and is never given back, so a steady or
// filling emitter, and an effect shown again from a pool, allocates nothing.

#include <cstddef>
#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/PoseStamp.h"

namespace platform {

class ParticleSystem : public Component {
 public:
  // World units added to the reach of an emitter's particles before it counts as out of view:
  // an emitter that moved since its older particles came out, and the camera's move after the
  // particles' step and before drawing.
  static constexpr float REACH_MARGIN = 2.0f;

  bool playOnAwake = false;  // play each time the object becomes active (an effect shown again replays)
  bool loop = false;
  float duration = 1.0f;       // seconds of emission per cycle
  float emissionRate = 20.0f;  // particles per second
  int burst = 0;               // particles at Play()
  float startLifetime = 1.0f;  // seconds
  float startSpeed = 2.0f;     // units per second
  float startSize = 0.1f;      // units
  float spread = 1.0f;         // 0: straight up the object's up axis, 1: any direction
  float gravity = 0.0f;        // units per second squared, downwards
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);
  int maxParticles = 500;

  // One particle as read. While its emitter is out of view, position, velocity and colour
  // are those of its last step in view (or of its birth).
  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
  };

  // The particles alive, oldest first; a view valid until the next step, Play or Emit.
  class Particles {
   public:
    class Iterator {
     public:
      Iterator(const ParticleSystem* system, std::size_t index) : system_(system), index_(index) {}
      Particle operator*() const { return system_->ParticleAt(index_); }
      Iterator& operator++() {
        ++index_;
        return *this;
      }
      bool operator==(const Iterator& other) const { return index_ == other.index_; }

     private:
      const ParticleSystem* system_;
      std::size_t index_;
    };

    explicit Particles(const ParticleSystem* system) : system_(system) {}
    std::size_t size() const { return system_->count_; }
    bool empty() const { return system_->count_ == 0; }
    Particle operator[](std::size_t i) const { return system_->ParticleAt(i); }
    Iterator begin() const { return {system_, 0}; }
    Iterator end() const { return {system_, system_->count_}; }

   private:
    const ParticleSystem* system_;
  };

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  Particles particles() const { return Particles(this); }
  // Whether the last step moved the particles (their emitter in view, or no main camera).
  bool wasSeen() const { return seen_; }

  void Tick(float dt);

  void OnEnable() override;

  static void Describe(TypeDescription<ParticleSystem>& type) {
    type.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burst", &ParticleSystem::burst)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("spread", &ParticleSystem::spread)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("maxParticles", &ParticleSystem::maxParticles);
  }

 private:
  // The quantities kept per particle, each an array of capacity_ floats in lanes_.
  enum Lane { X, Y, Z, VX, VY, VZ, AGE, LIFETIME, SIZE, R, G, B, A, LANES };

  float* lane(Lane which) { return lanes_.data() + static_cast<std::size_t>(which) * capacity_ + head_; }
  const float* lane(Lane which) const { return lanes_.data() + static_cast<std::size_t>(which) * capacity_ + head_; }
  Particle ParticleAt(std::size_t i) const;
  bool InView(Vector3 origin) const;
  void Retire();
  // The object's position (and up_ with it), found again only when its transform or a
  // parent has changed.
  Vector3 Origin();
  // count particles from origin (Origin(), found once by the caller).
  void Emit(int count, Vector3 origin);
  // Room for one more particle at the end: the dead front given back, or the arrays grown.
  void MakeRoom();
  void Resize(std::size_t capacity);

  std::vector<float> lanes_;  // LANES arrays of capacity_ floats; the alive ones at [head_, head_ + count_)
  std::size_t capacity_ = 0;
  std::size_t head_ = 0;
  std::size_t count_ = 0;
  bool mixedLifetimes_ = false;  // alive particles of different lifetimes: the dead may be anywhere
  bool playing_ = false;
  bool seen_ = true;
  float elapsed_ = 0.0f;  // into the current cycle
  float owed_ = 0.0f;     // fraction of a particle carried to the next step
  float waited_ = 0.0f;   // seconds of steps out of view the positions have not yet moved
  PoseStamp poseStamp_;   // what origin_ and up_ were found from
  Vector3 origin_{0.0f};
  Vector3 up_{0.0f, 1.0f, 0.0f};
};

}  // namespace platform
