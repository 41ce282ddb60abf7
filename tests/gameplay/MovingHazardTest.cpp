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

}  // namespace
