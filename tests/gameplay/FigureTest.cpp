// The figure: the ragdoll switch and its momentum, the authoring commands, the hit effects
// and the animation driver.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/UpdateService.h"
#include "gameplay/DamageManager.h"
#include "gameplay/ForwardMovement.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerAnimations.h"
#include "gameplay/Ragdoll.h"
#include "gameplay/Speed.h"
#include "platform/animation/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Time.h"
#include "support/EngineTest.h"

using platform::GameObject;
using platform::Rigidbody;
using platform::Vector3;

namespace {

class FigureTest : public testing_support::EngineTest {
 protected:
  FigureTest() {
    GameObject::Create("Services")->AddComponent<UpdateService>();
    GameplayEvents::Create();
  }

  // A figure of two capsule bodies, the second a child of the first, both kinematic.
  Ragdoll* TwoBodies() {
    // Builds a chain, not two siblings: the pelvis is one unit above the figure and the chest one
    // above the pelvis. While kinematic, the bodies go where their transforms are moved, which
    // stands in for the animation.
    auto* figure = GameObject::Create("Figure");
    auto* ragdoll = figure->AddComponent<Ragdoll>();
    ragdoll->animator = figure->AddComponent<platform::Animator>();
    GameObject* parent = figure;
    for (const char* name : {"Pelvis", "Chest"}) {
      auto* bone = GameObject::Create(name, parent->transform());
      bone->transform()->SetLocalPosition(Vector3(0.0f, 1.0f, 0.0f));
      bone->AddComponent<platform::CapsuleCollider>()->radius = 0.1f;
      bone->AddComponent<Rigidbody>()->isKinematic = true;
      parent = bone;
    }
    // Runs after the loop because it collects the bodies that exist at the time of the call.
    ragdoll->FindRbs();
    return ragdoll;
  }
};

// The parent comes before its child. Other tests here count on that when they take index 0 for the
// pelvis and 1 for the chest.
TEST_F(FigureTest, FindRigidbodiesTakesTheBodiesInHierarchyOrder) {
  Ragdoll* ragdoll = TwoBodies();
  ASSERT_EQ(ragdoll->rigidbodies.size(), 2u);
  EXPECT_EQ(ragdoll->rigidbodies[0]->gameObject()->name(), "Pelvis");
  EXPECT_EQ(ragdoll->rigidbodies[1]->gameObject()->name(), "Chest");
}

TEST_F(FigureTest, TheSimulatedBodiesKeepTheMomentumOfTheirAnimatedRun) {
  Ragdoll* ragdoll = TwoBodies();
  auto* speed = ragdoll->gameObject()->AddComponent<Tumblekin::Scripts::Speed>();
  speed->currentSpeed = 5.0f;  // running along +z
  auto* forward = ragdoll->gameObject()->AddComponent<ForwardMovement>();
  forward->speed = speed;
  Frames(30);
  // Stops the run before the switch, so that whatever carries the bodies on afterwards is their
  // own velocity and not the moving figure above them.
  forward->Stop();
  ragdoll->SetActive(true);
  EXPECT_FALSE(ragdoll->animator->enabled());
  for (const auto& body : ragdoll->rigidbodies) {
    EXPECT_FALSE(body->isKinematic);
    EXPECT_NEAR(body->velocity().z, 5.0f, 0.5f) << body->gameObject()->name();
  }
  const float z = ragdoll->rigidbodies[0]->transform()->position().z;
  Frames(30);
  // At 5 units a second, 30 frames would cover 2.5. Asking for more than 1.5 leaves room for what
  // the tumble loses.
  EXPECT_GT(ragdoll->rigidbodies[0]->transform()->position().z, z + 1.5f) << "it tumbles on";
}

// Moves its object once a frame, as the animator and the steering move the figure.
class FrameMover : public platform::Component {
 public:
  Vector3 velocity{0.0f};
  // Scaled by the frame's length, so the true speed is the same at every frame rate and any
  // difference in the result comes from how the ragdoll measures it.
  void Update() override { transform()->SetPosition(transform()->position() + velocity * platform::Time::deltaTime()); }
};

TEST_F(FigureTest, TheMomentumDoesNotDependOnTheFrameRate) {
  // Physics steps 50 times a second; a frame of 1/15 s holds three or four steps, of which
  // only the first sees the frame's move.
  for (const float frameTime : {1.0f / 60.0f, 1.0f / 24.0f, 1.0f / 15.0f}) {
    Ragdoll* ragdoll = TwoBodies();
    auto* mover = ragdoll->gameObject()->AddComponent<FrameMover>();
    mover->velocity = Vector3(2.0f, 0.0f, 6.0f);
    // Steps the engine directly, since the frame's length is what varies here. At 1/15 s a speed
    // of 6 moves the figure 0.4 in one frame. Measured over the single 0.02 s step that sees the
    // move, that would read as 20, and the frame's other steps would read 0.
    for (int i = 0; i < 40; ++i) engine.Step(frameTime);
    ragdoll->SetActive(true);
    for (const auto& body : ragdoll->rigidbodies) {
      EXPECT_NEAR(body->velocity().z, 6.0f, 0.3f) << body->gameObject()->name() << " at 1/" << 1.0f / frameTime;
      EXPECT_NEAR(body->velocity().x, 2.0f, 0.1f) << body->gameObject()->name() << " at 1/" << 1.0f / frameTime;
    }
    // Removes the figure at once, so the next frame rate starts with a fresh one alone in the
    // scene.
    platform::DestroyImmediate(ragdoll->gameObject());
  }
}

TEST_F(FigureTest, SwitchedOffTheRagdollIsAnimatedAgainWhereItLies) {
  Ragdoll* ragdoll = TwoBodies();
  ragdoll->SetActive(true);
  Frames(20);
  // The chest is the lower link of the chain, so a return of any bone above it to its old pose
  // would show here too.
  const Vector3 fallen = ragdoll->rigidbodies[1]->transform()->position();
  ragdoll->SetActive(false);
  Frames(5);
  EXPECT_TRUE(ragdoll->animator->enabled());
  for (const auto& body : ragdoll->rigidbodies) EXPECT_TRUE(body->isKinematic);
  // Compared exactly after 5 more frames: the kinematic bodies no longer fall, and nothing puts
  // them back where they stood before the tumble.
  EXPECT_EQ(ragdoll->rigidbodies[1]->transform()->position(), fallen);
}

TEST_F(FigureTest, TheAuthoringCommandsAreInvokable) {
  platform::ComponentRegistry::Register<Ragdoll>("Ragdoll");  // registers its invokable methods
  Ragdoll* ragdoll = TwoBodies();
  // A layer other than Default, so that the reset done by DeactivateRagdoll can be seen.
  const int other = platform::LayerMask::Define("Limbs");
  for (const auto& body : ragdoll->rigidbodies) body->gameObject()->SetLayer(other);
  ASSERT_TRUE(platform::Invokables::Invoke(*ragdoll->gameObject(), "Ragdoll", "Explode"));
  EXPECT_TRUE(ragdoll->IsActive());
  // No frame has run since the call, so the velocity comes from Explode itself and not from
  // gravity.
  EXPECT_GT(glm::length(ragdoll->rigidbodies[0]->velocity()), 0.0f);
  ASSERT_TRUE(platform::Invokables::Invoke(*ragdoll->gameObject(), "Ragdoll", "DeactivateRagdoll"));
  EXPECT_FALSE(ragdoll->IsActive());
  for (const auto& body : ragdoll->rigidbodies) {
    EXPECT_EQ(body->gameObject()->layer(), platform::LayerMask::NameToLayer("Default"));
  }
  // Empties the list that TwoBodies filled, so that the two bodies found below can only come from
  // the invoked command.
  ragdoll->rigidbodies.clear();
  ASSERT_TRUE(platform::Invokables::Invoke(*ragdoll->gameObject(), "Ragdoll", "FindRigidbodies"));
  EXPECT_EQ(ragdoll->rigidbodies.size(), 2u);
}

TEST_F(FigureTest, EachHitShowsOnlyTheEffectsOfItsTypeOrCombo) {
  auto* figure = GameObject::Create("Figure");
  auto* player = figure->AddComponent<Player>();
  player->HealPoints = figure->AddComponent<HealPoints>();
  // Makes a hidden effect under the figure and enters it in the given list. fxs holds the effects
  // of the figure's state, and hits those of a single hit or combo.
  auto effect = [&](const char* name, DamageType type, std::vector<StateFXPair>& list) {
    auto* fx = GameObject::Create(name, figure->transform());
    fx->SetActive(false);
    list.push_back({type, fx});
    return fx;
  };
  GameObject* fireState = effect("FireState", DamageType::Fire, player->fxs);
  GameObject* waterState = effect("WaterState", DamageType::Water, player->fxs);
  GameObject* fireHit = effect("FireHit", DamageType::Fire, player->hits);
  GameObject* blast = effect("Blast", DamageType::Fire | DamageType::Gas, player->hits);
  figure->SetActive(false);
  figure->SetActive(true);  // subscribes a second time: relays twice, shows the same
  DamageManager::Create(player);
  Frames(1);
  // One digit per effect, in the order fire state, water state, fire hit, blast.
  auto shown = [&] {
    std::string s;
    for (GameObject* o : {fireState, waterState, fireHit, blast}) s += o->activeSelf() ? "1" : "0";
    return s;
  };
  DamageManager::instance()->DamagePlayer(Damage{nullptr, DamageType::Fire, 10.0f});
  // Fire sets the figure's state and has a hit effect of its own, so both fire effects show.
  EXPECT_EQ(shown(), "1010");
  DamageManager::instance()->DamagePlayer(Damage{nullptr, DamageType::Gas, 10.0f});  // completes Fire + Gas
  // The combo clears the state, which hides the fire state's effect. The blast is picked by the
  // combined key Fire | Gas, not by Gas.
  EXPECT_EQ(shown(), "0001");
  DamageManager::instance()->DamagePlayer(Damage{nullptr, DamageType::Water, 10.0f});
  // Water has a state effect but no entry in hits, so the blast is switched off with nothing in
  // its place.
  EXPECT_EQ(shown(), "0100");
}

TEST_F(FigureTest, TheAnimatorFollowsTheRunSpeedUntilStoppedAndFlinchesAtEveryHit) {
  auto* figure = GameObject::Create("Figure");
  auto* speed = figure->AddComponent<Tumblekin::Scripts::Speed>();
  speed->maxSpeed = 5.0f;
  speed->currentSpeed = 2.0f;
  auto* forward = figure->AddComponent<ForwardMovement>();
  forward->speed = speed;
  auto* animator = figure->AddComponent<platform::Animator>();
  auto* animations = figure->AddComponent<PlayerAnimations>();
  animations->animator = animator;
  animations->forwardMovement = forward;
  Frames(1);
  // The animator gets the speed as a share of the maximum: 2 / 5 = 0.4.
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.4f);
  // Raised on the hub directly, since this test has no DamageManager.
  GameplayEvents::instance()->OnDamageApplied.Raise(Damage{nullptr, DamageType::Fire, 1.0f}, 1.0f);
  EXPECT_TRUE(animator->IsTriggerSet("Hit"));
  animator->SetEnabled(false);
  // Stop has to write the zero itself. The value is read before another frame runs, and the
  // animator is already disabled.
  animations->Stop();
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f) << "also on a disabled animator";
  // The run speed is still 2, so an update that went on writing would bring 0.4 back within these
  // frames.
  Frames(2);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f);
  animations->Resume();
  Frames(1);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.4f);
}

}  // namespace
