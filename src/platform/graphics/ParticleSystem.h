#pragma once
// ParticleSystem: a simple emitter of billboard particles (confetti, sparks).
//
// Play() starts emitting from the object's position: `burst` particles at once, then
// `emissionRate` per second for `duration` seconds (again and again with loop). Stop()
// ends the emission; particles already out live their lifetime. isPlaying() is true from
// Play() until Stop() or the end of a non-looping duration. Particles move in world
// space with their start velocity and gravity, and fade from startColor to endColor.
// Stepped at frame step 7 with scaled time. Directions use the engine's random generator.

#include <vector>

#include "platform/base/Color.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class ParticleSystem : public Component {
 public:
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

  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
  };

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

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
  void Emit(int count);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float elapsed_ = 0.0f;  // into the current cycle
  float owed_ = 0.0f;     // fraction of a particle carried to the next step
};

}  // namespace platform
