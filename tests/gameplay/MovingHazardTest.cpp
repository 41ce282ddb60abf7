// A hazard that comes down the track once the runner is near, and stops after its distance.

#include <gtest/gtest.h>

#include "gameplay/MovingHazard.h"
#include "platform/objects/GameObject.h"
#include "support/EngineTest.h"

using platform::GameObject;
using testing_support::EngineTest;

namespace {

class MovingHazardTest : public EngineTest {};

TEST_F(MovingHazardTest, WaitsForTheRunnerThenTravelsItsDistanceAndStops) {
  GameObject* runner = GameObject::Create("Runner");
  GameObject* car = GameObject::Create("Car");
  car->transform()->SetPosition({0.0f, 0.0f, 50.0f});
  auto* mover = car->AddComponent<MovingHazard>();
  mover->target = runner->transform();
  mover->velocity = {0.0f, 0.0f, -3.0f};
  mover->distance = 6.0f;
  mover->startDistance = 25.0f;

  Frames(60);
  EXPECT_FALSE(mover->moving());
  EXPECT_FLOAT_EQ(car->transform()->position().z, 50.0f);

  runner->transform()->SetPosition({0.0f, 0.0f, 26.0f});
  Frames(30);  // 0.5 s at 3 m/s
  EXPECT_TRUE(mover->moving());
  EXPECT_NEAR(car->transform()->position().z, 48.5f, 0.06f);
  Frames(120);
  EXPECT_NEAR(car->transform()->position().z, 44.0f, 1e-4f);  // exactly its distance, then still
  EXPECT_FLOAT_EQ(car->transform()->position().x, 0.0f);
}

TEST_F(MovingHazardTest, APingPongHazardTurnsRoundAtEachEndOfItsStretch) {
  GameObject* barrel = GameObject::Create("Barrel");
  barrel->transform()->SetPosition({-1.5f, 0.0f, 10.0f});
  auto* mover = barrel->AddComponent<MovingHazard>();
  mover->velocity = {2.0f, 0.0f, 0.0f};
  mover->distance = 3.0f;
  mover->pingPong = true;
  // At 2 m/s over 3 m: out in 1.5 s, back in the next 1.5 s. Expected x from that model.
  struct Case {
    int frames;  // from the start
    float x;
  };
  const Case cases[] = {{45, 0.0f}, {90, 1.5f}, {135, 0.0f}, {180, -1.5f}, {210, -0.5f}};
  int done = 0;
  for (const Case& c : cases) {
    Frames(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(barrel->transform()->position().x, c.x, 0.05f) << "after " << c.frames << " frames";
  }
  EXPECT_FLOAT_EQ(barrel->transform()->position().z, 10.0f);
}

}  // namespace
