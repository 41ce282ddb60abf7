// Hazards in a real physics world: one use, the shrink sequence, the authored callbacks.

#include <gtest/gtest.h>

#include "gameplay/DamageComponent.h"
#include "gameplay/DamageManager.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Vector3;
using testing_support::EngineTest;

namespace {

// What a hazard's OnPlayerHitted may call in a scene (a window's Break, say).
class Breakable : public platform::Component {
 public:
  void Break() { ++breaks; }
  int breaks = 0;
};

class DamageComponentTest : public EngineTest {
 protected:
  DamageComponentTest() {
    platform::Invokables::Register<Breakable, &Breakable::Break>("TestBreakable", "Break");
    GameplayEvents::Create();
    auto* figure = GameObject::Create("figure");
    player = figure->AddComponent<Player>();
    health = figure->AddComponent<HealPoints>();
    player->HealPoints = health;
    DamageManager::Create(player);
    window = GameObject::Create("window")->AddComponent<Breakable>();
    Frames(1);
  }

  DamageComponent* Hazard(bool sizeOut) {
    auto* go = GameObject::Create("hazard");
    go->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    go->AddComponent<platform::BoxCollider>()->isTrigger = true;
    auto* hazard = go->AddComponent<DamageComponent>();
    hazard->damage = Damage{go, DamageType::Fire, 15.0f};
    hazard->sizeOut = sizeOut;
    hazard->OnPlayerHitted.AddCall(window->gameObject(), "TestBreakable", "Break");
    return hazard;
  }

  // A kinematic capsule of the figure, placed inside the hazard at once.
  GameObject* Limb(const char* name) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(Vector3(0.0f, 0.0f, 10.0f));
    go->AddComponent<platform::Rigidbody>()->isKinematic = true;
    go->AddComponent<platform::CapsuleCollider>();
    return go;
  }

  // Runs frames until the figure has been hit; returns how many it took.
  int FramesUntilHit() {
    for (int i = 1; i <= 10; ++i) {
      Frames(1);
      if (health->Current() < 100.0f) return i;
    }
    return -1;
  }

  Player* player = nullptr;
  HealPoints* health = nullptr;
  Breakable* window = nullptr;
};

TEST_F(DamageComponentTest, AUsedHazardIgnoresASecondCollider) {
  DamageComponent* hazard = Hazard(false);
  Limb("leg");
  ASSERT_GT(FramesUntilHit(), 0);
  EXPECT_EQ(health->Current(), 85.0f);
  EXPECT_TRUE(hazard->used());
  EXPECT_EQ(window->breaks, 1);

  Limb("arm");  // a second collider enters the used hazard
  Frames(10);
  EXPECT_EQ(health->Current(), 85.0f);
  EXPECT_EQ(player->damageState, DamageType::Fire);
  EXPECT_EQ(window->breaks, 1);
  EXPECT_TRUE(hazard->gameObject()->activeSelf());  // without sizeOut it stays
  EXPECT_EQ(hazard->transform()->localScale(), Vector3(1.0f));
}

TEST_F(DamageComponentTest, SizeOutShrinksAwayThenDeactivates) {
  DamageComponent* hazard = Hazard(true);
  Limb("leg");
  ASSERT_GT(FramesUntilHit(), 0);
  EXPECT_EQ(window->breaks, 1);
  // The sequence moved once in the frame of the hit; 0.2 s is 12 frames of 1/60 s.
  Frames(10);
  EXPECT_TRUE(hazard->gameObject()->activeSelf());
  EXPECT_LT(hazard->transform()->localScale().x, 0.5f);
  Frames(1);
  EXPECT_FALSE(hazard->gameObject()->activeSelf());
  EXPECT_EQ(hazard->transform()->localScale(), Vector3(0.0f));
  EXPECT_FALSE(hazard->GetComponent<platform::BoxCollider>()->inWorld());
  EXPECT_EQ(window->breaks, 1);
}

TEST_F(DamageComponentTest, AListenerThatDestroysTheHazardEndsTheContact) {
  DamageComponent* hazard = Hazard(true);
  platform::Ref<GameObject> hazardObject(hazard->gameObject());
  GameplayEvents::instance()->OnDamageApplied.Subscribe(
      [&](const Damage& damage, float) { platform::DestroyImmediate(damage.owner.Get()); });
  Limb("leg");
  ASSERT_GT(FramesUntilHit(), 0);
  EXPECT_FALSE(hazardObject);
  EXPECT_EQ(window->breaks, 0);  // nothing after the hit: no shrink, no callbacks
  Frames(20);
  EXPECT_EQ(health->Current(), 85.0f);
}

}  // namespace
