// Particle systems: only emitters the main camera can show move their particles, and whether
// one is seen changes nothing but that: the same draws from the engine's random generator, the
// same particles alive, and, once seen again, the same positions as if it had moved all along.

#include <array>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Runtime.h"
#include "support/EngineTest.h"

using platform::Camera;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

class ParticleSystemTest : public EngineTest {
 protected:
  // The camera at the origin, looking along +z (60 degrees, 540x960), far plane at 100.
  ParticleSystemTest() {
    camera_ = GameObject::Create(Camera::MAIN_CAMERA_NAME)->AddComponent<Camera>();
    camera_->farClipPlane = 100.0f;
  }

  // A looping flame: 60 a second, 0.7 s each, rising at 2 units a second.
  ParticleSystem* MakeEmitter(Vector3 at) {
    auto* go = GameObject::Create("Flames");
    go->transform()->SetPosition(at);
    auto* p = go->AddComponent<ParticleSystem>();
    p->loop = true;
    p->emissionRate = 60.0f;
    p->burst = 4;
    p->startLifetime = 0.7f;
    p->startSpeed = 2.0f;
    p->spread = 0.5f;
    p->gravity = 1.5f;
    p->startColor = {1, 0.5f, 0, 1};
    p->endColor = {1, 0, 0, 0};
    return p;
  }

  void LookAway(bool away) { camera_->transform()->SetEulerAngles({0, away ? 180.0f : 0.0f, 0}); }

  static std::array<std::uint32_t, 4> RandomState() { return platform::Runtime::Current().random().state(); }

  Camera* camera_;
};

TEST_F(ParticleSystemTest, AnEmitterOutOfViewDrawsTheSameAndResumesWhereItWouldHaveBeen) {
  struct Case {
    const char* what;
    int maxParticles;
    bool changeLifetime;  // half way: particles of two lifetimes alive at once
  };
  const Case cases[] = {{"a steady flow", 500, false}, {"held at its cap", 12, false}, {"two lifetimes", 500, true}};
  constexpr int FRAMES = 90;
  constexpr int AWAY_UNTIL = 60;  // frames out of view in the second run
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ParticleSystem::Particle> seen[2];
    std::array<std::uint32_t, 4> state[2];
    for (int run = 0; run < 2; ++run) {
      platform::Random::InitState(11);
      LookAway(false);
      ParticleSystem* p = MakeEmitter({0.5f, 0, 20});
      p->maxParticles = c.maxParticles;
      p->Play();
      for (int frame = 0; frame < FRAMES; ++frame) {
        LookAway(run == 1 && frame < AWAY_UNTIL);
        if (c.changeLifetime && frame == FRAMES / 2) p->startLifetime = 0.3f;
        Frames(1);
        EXPECT_EQ(p->wasSeen(), !(run == 1 && frame < AWAY_UNTIL)) << "frame " << frame;
      }
      for (const auto& particle : p->particles()) seen[run].push_back(particle);
      state[run] = RandomState();
      platform::DestroyImmediate(p->gameObject());
    }
    EXPECT_EQ(state[1], state[0]) << "the emitter out of view drew other randoms";
    ASSERT_EQ(seen[1].size(), seen[0].size());
    ASSERT_FALSE(seen[0].empty());
    for (std::size_t i = 0; i < seen[0].size(); ++i) {
      const auto &a = seen[0][i], &b = seen[1][i];
      EXPECT_EQ(b.age, a.age) << "particle " << i;
      EXPECT_NEAR(b.position.x, a.position.x, 1e-4f) << "particle " << i;
      EXPECT_NEAR(b.position.y, a.position.y, 1e-4f) << "particle " << i;
      EXPECT_NEAR(b.position.z, a.position.z, 1e-4f) << "particle " << i;
      EXPECT_NEAR(b.velocity.y, a.velocity.y, 1e-4f) << "particle " << i;
      EXPECT_NEAR(b.color.a, a.color.a, 1e-6f) << "particle " << i;
    }
  }
}

TEST_F(ParticleSystemTest, ParticlesRiseAndFallAlongTheirExactPath) {
  // Straight up at 3 units a second, gravity 4: height = 3 age - 2 age^2 above the emitter,
  // alpha = 1 - age / lifetime, whether the emitter was seen throughout or only at the end.
  for (const bool awayFirst : {false, true}) {
    SCOPED_TRACE(awayFirst ? "out of view for 40 frames" : "in view throughout");
    ParticleSystem* p = MakeEmitter({0, 1, 10});
    p->spread = 0.0f;
    p->startSpeed = 3.0f;
    p->gravity = 4.0f;
    p->startLifetime = 1.2f;
    p->startColor = {1, 1, 1, 1};
    p->endColor = {1, 1, 1, 0};
    p->Play();
    for (int frame = 0; frame < 50; ++frame) {
      LookAway(awayFirst && frame < 40);
      Frames(1);
    }
    ASSERT_EQ(p->particles().size(), 4u + 50u);  // the burst, then one a frame
    for (const auto& particle : p->particles()) {
      const float age = particle.age;
      EXPECT_NEAR(particle.position.y, 1.0f + 3.0f * age - 2.0f * age * age, 1e-4f) << "age " << age;
      EXPECT_NEAR(particle.velocity.y, 3.0f - 4.0f * age, 1e-4f) << "age " << age;
      EXPECT_FLOAT_EQ(particle.position.x, 0.0f);
      EXPECT_FLOAT_EQ(particle.position.z, 10.0f);
      EXPECT_NEAR(particle.color.a, 1.0f - age / 1.2f, 1e-5f) << "age " << age;
    }
    platform::DestroyImmediate(p->gameObject());
  }
}

TEST_F(ParticleSystemTest, AnEmitterIsSeenWhileWhatItsParticlesCanReachIsInTheView) {
  // The flame's particles reach 2 * 0.7 + 0.5 * 1.5 * 0.49 = 1.77 units, plus a size of 0.1
  // and the margin of 2: a ball of 3.87 around the emitter. The view's left and right planes
  // (horizontal half angle atan(0.5625 tan 30 degrees) = 18.0 degrees) are at x = +-0.325 z.
  struct Case {
    const char* what;
    Vector3 at;
    bool seen;
  };
  const Case cases[] = {
      {"ahead", {0, 0, 20}, true},
      {"behind", {0, 0, -20}, false},
      {"behind, reaching past the near plane", {0, 0, -3.0f}, true},
      {"beside the view, within reach of it", {6.5f + 3.0f, 0, 20}, true},
      {"beside the view, out of reach", {6.5f + 4.5f, 0, 20}, false},
      {"beyond the far plane, within reach", {0, 0, 103}, true},
      {"beyond the far plane", {0, 0, 105}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ParticleSystem* p = MakeEmitter(c.at);
    p->Play();
    Frames(1);
    EXPECT_EQ(p->wasSeen(), c.seen);
    platform::DestroyImmediate(p->gameObject());
  }

  // The view follows the camera, frame by frame; without a camera everything moves.
  ParticleSystem* p = MakeEmitter({0, 0, 20});
  p->Play();
  Frames(1);
  EXPECT_TRUE(p->wasSeen());
  camera_->transform()->SetPosition({0, 0, 40});
  Frames(1);
  EXPECT_FALSE(p->wasSeen()) << "the camera moved past it";
  camera_->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(p->wasSeen()) << "no main camera";
}

}  // namespace
