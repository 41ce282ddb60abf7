// Physics: trigger contacts, bodies and forces in a real world, stepped by the engine.

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/objects/LayerMask.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

using platform::BoxCollider;
using platform::CapsuleCollider;
using platform::Collider;
using platform::ForceMode;
using platform::GameObject;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vector3;
using testing::ElementsAre;
using testing_support::EngineTest;

namespace {

struct Contact {
  std::string hearer;  // the object whose component heard it
  std::string other;   // the object of the collider passed in
  int step;            // physics steps run so far

  friend bool operator==(const Contact&, const Contact&) = default;
  friend void PrintTo(const Contact& c, std::ostream* os) {
    *os << c.hearer << " hears " << c.other << " at step " << c.step;
  }
};

// Counts physics steps on its own object and records every trigger contact it hears.
class Probe : public platform::Component {
 public:
  explicit Probe(std::vector<Contact>* log, const int* steps) : log_(log), steps_(steps) {}
  void OnTriggerEnter(Collider& other) override {
    log_->push_back({gameObject()->name(), other.gameObject()->name(), *steps_});
    if (onEnter) onEnter(other);
  }
  std::function<void(Collider&)> onEnter;

 private:
  std::vector<Contact>* log_;
  const int* steps_;
};

// Moves its object along x by `speed` per physics step, before the step runs.
class Mover : public platform::Component {
 public:
  void FixedUpdate() override { transform()->SetPosition(transform()->position() + Vector3(speed, 0.0f, 0.0f)); }
  float speed = 0.1f;
};

// Counts the physics steps; runs before every other FixedUpdate.
class StepCounter : public platform::Component {
 public:
  explicit StepCounter(int* steps) : steps_(steps) {}
  int ExecutionOrder() const override { return -100; }
  void FixedUpdate() override { ++*steps_; }

 private:
  int* steps_;
};

class PhysicsTest : public EngineTest {
 protected:
  PhysicsTest() { GameObject::Create("clock")->AddComponent<StepCounter>(&steps); }

  GameObject* TriggerBox(const std::string& name, Vector3 position, Vector3 size = Vector3(1.0f)) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    go->AddComponent<Probe>(&contacts, &steps);
    return go;
  }

  // A kinematic capsule (radius 0.5, height 2, upright) that moves itself along x.
  GameObject* KinematicCapsule(const std::string& name, Vector3 position, float speed) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->AddComponent<Rigidbody>()->isKinematic = true;
    go->AddComponent<CapsuleCollider>();
    go->AddComponent<Mover>()->speed = speed;
    go->AddComponent<Probe>(&contacts, &steps);
    return go;
  }

  // Runs frames until `n` more physics steps have run (60 frames give 50 steps).
  void Steps(int n) {
    const int target = steps + n;
    for (int guard = 0; steps < target && guard < 10 * n; ++guard) Frames(1);
    ASSERT_EQ(steps, target);
  }

  std::vector<Contact> contacts;
  int steps = 0;
};

TEST_F(PhysicsTest, KinematicCapsuleThroughTriggerEntersOnceOnEachSide) {
  TriggerBox("hazard", Vector3(0.0f));
  // x after k steps: -2.05 + 0.1 k. Capsule radius 0.5 and box half-width 0.5 overlap while
  // |x| < 1: from step 11 (x = -0.95) to step 30 (x = 0.95).
  auto* runner = KinematicCapsule("runner", Vector3(-2.05f, 0.0f, 0.0f), 0.1f);

  Steps(60);  // all the way through and out (x = 3.95)
  EXPECT_THAT(contacts, ElementsAre(Contact{"hazard", "runner", 11}, Contact{"runner", "hazard", 11}));
  EXPECT_EQ(engine.physics().overlapCount(), 0u);

  // Coming back is a new overlap: entered once more, at x = 0.95 (step 60 + 30).
  runner->GetComponent<Mover>()->speed = -0.1f;
  Steps(60);
  ASSERT_EQ(contacts.size(), 4u);
  EXPECT_EQ(contacts[2], (Contact{"hazard", "runner", 90}));
  EXPECT_EQ(contacts[3], (Contact{"runner", "hazard", 90}));
}

TEST_F(PhysicsTest, PairsWithoutARigidbodyOrWithIgnoredLayersNeverMeet) {
  // A static solid sitting inside a static trigger: no body, no report.
  TriggerBox("zone", Vector3(0.0f), Vector3(4.0f));
  auto* rock = GameObject::Create("rock");
  rock->AddComponent<BoxCollider>();
  rock->AddComponent<Probe>(&contacts, &steps);

  // A kinematic body on a layer that ignores the trigger's layer.
  const int player = platform::LayerMask::Define("TestPlayer");
  const int hazards = platform::LayerMask::Define("TestHazards");
  ASSERT_GE(player, 8);
  ASSERT_GE(hazards, 8);
  platform::Physics::IgnoreLayerCollision(player, hazards);
  auto* hazard = TriggerBox("hazard", Vector3(10.0f, 0.0f, 0.0f));
  hazard->SetLayer(hazards);
  auto* ghost = KinematicCapsule("ghost", Vector3(10.0f, 0.0f, 0.0f), 0.0f);
  ghost->SetLayer(player);

  Steps(5);
  EXPECT_TRUE(contacts.empty());

  // Once the layers meet again the overlap begins and is reported.
  platform::Physics::IgnoreLayerCollision(player, hazards, false);
  Steps(1);
  EXPECT_THAT(contacts, ElementsAre(Contact{"hazard", "ghost", 6}, Contact{"ghost", "hazard", 6}));
}

TEST_F(PhysicsTest, DeactivatedOrDestroyedCollidersLeaveTheWorld) {
  auto* hazard = TriggerBox("hazard", Vector3(0.0f));
  auto* runner = KinematicCapsule("runner", Vector3(0.0f), 0.0f);
  EXPECT_EQ(engine.physics().colliderCount(), 2u);
  Steps(1);
  ASSERT_EQ(contacts.size(), 2u);

  // Lasting overlap: nothing more. Deactivated: out of the world, the overlap forgotten.
  Steps(3);
  EXPECT_EQ(contacts.size(), 2u);
  hazard->SetActive(false);
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
  EXPECT_EQ(engine.physics().overlapCount(), 0u);
  Steps(2);
  EXPECT_EQ(contacts.size(), 2u);

  // Back again while overlapping: a new contact.
  hazard->SetActive(true);
  Steps(1);
  EXPECT_EQ(contacts.size(), 4u);

  // Destroyed: gone from the world and from every overlap.
  platform::DestroyImmediate(runner);
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
  EXPECT_EQ(engine.physics().bodyCount(), 0u);
  EXPECT_EQ(engine.physics().overlapCount(), 0u);
  Steps(2);
  EXPECT_EQ(contacts.size(), 4u);
}

TEST_F(PhysicsTest, AListenerThatDestroysTheOtherObjectStopsItsHalfOfTheContact) {
  auto* hazard = TriggerBox("hazard", Vector3(0.0f));
  auto* runner = KinematicCapsule("runner", Vector3(0.0f), 0.0f);
  platform::Ref<GameObject> runnerRef(runner);
  hazard->GetComponent<Probe>()->onEnter = [](Collider& other) { platform::DestroyImmediate(other.gameObject()); };
  Steps(2);
  EXPECT_FALSE(runnerRef);
  EXPECT_THAT(contacts, ElementsAre(Contact{"hazard", "runner", 1}));
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
}

TEST_F(PhysicsTest, TriggerReportsWhichColliderOfACompoundBodyEnteredIt) {
  // One kinematic body, two boxes side by side on children; only the right one reaches the
  // trigger.
  auto* body = GameObject::Create("body");
  body->AddComponent<Rigidbody>()->isKinematic = true;
  for (float x : {-2.0f, 2.0f}) {
    auto* part = GameObject::Create(x < 0 ? "left" : "right", body->transform());
    part->transform()->SetLocalPosition(Vector3(x, 0.0f, 0.0f));
    part->AddComponent<BoxCollider>();
    part->AddComponent<Probe>(&contacts, &steps);
  }
  TriggerBox("hazard", Vector3(2.5f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_THAT(contacts, ElementsAre(Contact{"hazard", "right", 1}, Contact{"right", "hazard", 1}));
  EXPECT_EQ(engine.physics().bodyCount(), 1u);
}

TEST_F(PhysicsTest, TriggerShapeFollowsItsObjectsScale) {
  // Box of size 1 at x = 2, capsule of radius 0.5 at 0: apart until the box is scaled to 4
  // (half-width 2 reaches x = 0).
  auto* hazard = TriggerBox("hazard", Vector3(2.0f, 0.0f, 0.0f));
  KinematicCapsule("runner", Vector3(0.0f), 0.0f);
  Steps(3);
  EXPECT_TRUE(contacts.empty());
  hazard->transform()->SetLocalScale(Vector3(4.0f));
  Steps(1);
  EXPECT_THAT(contacts, ElementsAre(Contact{"hazard", "runner", 4}, Contact{"runner", "hazard", 4}));
}

TEST_F(PhysicsTest, DynamicBodyFallsAtTheFixedStepAndWritesItsPoseBack) {
  auto* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(Vector3(0.0f, 100.0f, 0.0f));
  auto* body = ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>();

  // Semi-implicit Euler at dt = 0.02: after n steps the drop is g dt^2 n (n + 1) / 2.
  Steps(50);
  const float g = 9.81f;
  const float dt = 0.02f;
  const float drop = g * dt * dt * 50.0f * 51.0f / 2.0f;
  EXPECT_NEAR(ball->transform()->position().y, 100.0f - drop, 1e-3f);
  EXPECT_NEAR(body->velocity().y, -g * dt * 50.0f, 1e-3f);
  EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-6f);
}

// A ragdoll's limbs are bodies nested in bodies. Each pose is written back against its
// parent's new pose, whatever order the bodies joined in: the deepest limb here joins first.
TEST_F(PhysicsTest, NestedDynamicBodiesEachFallAsTheirOwnBodyFalls) {
  auto* pelvis = GameObject::Create("pelvis");
  pelvis->transform()->SetPosition(Vector3(0.0f, 100.0f, 0.0f));
  auto* thigh = GameObject::Create("thigh", pelvis->transform());
  thigh->transform()->SetPosition(Vector3(3.0f, 100.0f, 0.0f));
  auto* shin = GameObject::Create("shin", thigh->transform());
  shin->transform()->SetPosition(Vector3(6.0f, 100.0f, 0.0f));
  for (GameObject* limb : {shin, pelvis, thigh}) {
    limb->AddComponent<Rigidbody>();
    limb->AddComponent<SphereCollider>();
  }
  pelvis->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
  thigh->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f, 0.0f, -1.0f));

  Steps(50);
  const float drop = 9.81f * 0.02f * 0.02f * 50.0f * 51.0f / 2.0f;
  const std::pair<GameObject*, Vector3> expected[] = {{pelvis, {0.0f, 100.0f - drop, 1.0f}},
                                                      {thigh, {3.0f, 100.0f - drop, -1.0f}},
                                                      {shin, {6.0f, 100.0f - drop, 0.0f}}};
  for (const auto& [limb, position] : expected) {
    SCOPED_TRACE(limb->name());
    EXPECT_NEAR(limb->transform()->position().x, position.x, 1e-3f);
    EXPECT_NEAR(limb->transform()->position().y, position.y, 1e-3f);
    EXPECT_NEAR(limb->transform()->position().z, position.z, 1e-3f);
  }
}

TEST_F(PhysicsTest, DynamicBodyRestsOnAStaticFloorAndPassesThroughTriggers) {
  auto* floor = GameObject::Create("floor");
  floor->transform()->SetPosition(Vector3(0.0f, -0.5f, 0.0f));
  floor->AddComponent<BoxCollider>()->size = Vector3(20.0f, 1.0f, 20.0f);  // top at y = 0
  TriggerBox("mist", Vector3(0.0f, 3.0f, 0.0f));

  auto* ball = GameObject::Create("ball");
  ball->transform()->SetPosition(Vector3(0.0f, 6.0f, 0.0f));
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<SphereCollider>();  // radius 0.5
  ball->AddComponent<Probe>(&contacts, &steps);

  Steps(200);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_EQ(contacts[0].hearer, "mist");
  EXPECT_EQ(contacts[0].other, "ball");
  EXPECT_EQ(contacts[1].hearer, "ball");
  EXPECT_EQ(contacts[1].other, "mist");
}

TEST_F(PhysicsTest, ForcesAndImpulsesChangeVelocityByNewtonsLaw) {
  struct Case {
    ForceMode mode;
    float mass;
    Vector3 push;
    Vector3 velocityAfterOneStep;  // impulse: push / mass; force: push / mass * dt
  };
  const Case cases[] = {
      {ForceMode::Impulse, 2.0f, Vector3(4.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f)},
      {ForceMode::Impulse, 0.5f, Vector3(0.0f, 0.0f, -1.0f), Vector3(0.0f, 0.0f, -2.0f)},
      {ForceMode::Force, 2.0f, Vector3(100.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f)},
      {ForceMode::Force, 4.0f, Vector3(0.0f, 40.0f, 20.0f), Vector3(0.0f, 0.2f, 0.1f)},
  };
  for (const Case& c : cases) {
    auto* go = GameObject::Create("crate");
    auto* body = go->AddComponent<Rigidbody>();
    body->mass = c.mass;
    body->useGravity = false;
    go->AddComponent<BoxCollider>();
    body->AddForce(c.push, c.mode);
    if (c.mode == ForceMode::Impulse) {
      EXPECT_NEAR(glm::length(body->velocity() - c.velocityAfterOneStep), 0.0f, 1e-5f);  // at once
    }
    Steps(1);
    EXPECT_NEAR(glm::length(body->velocity() - c.velocityAfterOneStep), 0.0f, 1e-4f);
    Steps(1);  // a force lasts one step; the velocity then stays
    EXPECT_NEAR(glm::length(body->velocity() - c.velocityAfterOneStep), 0.0f, 1e-4f);
    platform::DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, KinematicBodiesIgnoreForcesAndBecomeDynamicWhenSwitched) {
  auto* limb = GameObject::Create("limb");
  limb->transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
  auto* body = limb->AddComponent<Rigidbody>();
  body->isKinematic = true;
  limb->AddComponent<CapsuleCollider>();
  body->AddForce(Vector3(0.0f, 0.0f, 100.0f), ForceMode::Impulse);
  Steps(10);
  EXPECT_EQ(limb->transform()->position(), Vector3(0.0f, 10.0f, 0.0f));

  // Made dynamic, an impulse works at once and gravity pulls it from the next step on.
  body->isKinematic = false;
  body->AddForce(Vector3(0.0f, 0.0f, 3.0f), ForceMode::Impulse);  // mass 1: 3 m/s along z
  EXPECT_NEAR(body->velocity().z, 3.0f, 1e-5f);
  Steps(10);
  EXPECT_NEAR(limb->transform()->position().z, 3.0f * 0.02f * 10.0f, 1e-3f);
  EXPECT_LT(limb->transform()->position().y, 10.0f);
}

TEST_F(PhysicsTest, MovingADynamicBodyFromCodeTeleportsIt) {
  auto* ball = GameObject::Create("ball");
  auto* body = ball->AddComponent<Rigidbody>();
  body->useGravity = false;
  ball->AddComponent<SphereCollider>();
  body->SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  Steps(5);
  EXPECT_NEAR(ball->transform()->position().x, 0.1f, 1e-4f);
  ball->transform()->SetPosition(Vector3(50.0f, 0.0f, 0.0f));
  Steps(5);  // from 50, the velocity kept
  EXPECT_NEAR(ball->transform()->position().x, 50.1f, 1e-3f);
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesItsCollidersAndLeavesThemStaticWhenItGoes) {
  auto* crate = GameObject::Create("crate");
  crate->transform()->SetPosition(Vector3(0.0f, 10.0f, 0.0f));
  crate->AddComponent<BoxCollider>();
  Steps(5);
  EXPECT_EQ(crate->transform()->position().y, 10.0f);  // static: it stays

  auto* body = crate->AddComponent<Rigidbody>();
  Steps(10);
  EXPECT_NEAR(crate->transform()->position().y, 10.0f - 9.81f * 0.02f * 0.02f * 10.0f * 11.0f / 2.0f, 1e-3f);
  EXPECT_EQ(engine.physics().bodyCount(), 1u);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), body);

  platform::DestroyImmediate(body);  // the collider stays, static where the body left it
  const float y = crate->transform()->position().y;
  Steps(10);
  EXPECT_EQ(crate->transform()->position().y, y);
  EXPECT_EQ(engine.physics().bodyCount(), 0u);
  EXPECT_EQ(engine.physics().colliderCount(), 1u);
  EXPECT_EQ(crate->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);

  // Static again, it no longer meets a static trigger around it.
  TriggerBox("zone", Vector3(0.0f, y, 0.0f), Vector3(3.0f));
  Steps(2);
  EXPECT_TRUE(contacts.empty());
}

// The angle below the horizontal of the line from pivot to p, in degrees.
float AngleBelow(Vector3 pivot, Vector3 p) {
  const Vector3 d = p - pivot;
  return std::atan2(-d.y, std::sqrt(d.x * d.x + d.z * d.z)) * platform::Mathf::Rad2Deg;
}

TEST_F(PhysicsTest, AJointHoldsAFallingBodyAtItsSwingLimit) {
  // A ball held out horizontally by a joint at the world origin, twist axis along the arm:
  // gravity swings it down until the limit stops it.
  for (float limit : {30.0f, 60.0f}) {
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
    ball->AddComponent<Rigidbody>();
    ball->AddComponent<SphereCollider>()->radius = 0.2f;
    auto* joint = ball->AddComponent<platform::CharacterJoint>();
    joint->anchor = Vector3(-1.0f, 0.0f, 0.0f);
    joint->swingLimit = limit;
    EXPECT_TRUE(joint->IsConnected());
    Steps(150);
    const Vector3 p = ball->transform()->position();
    EXPECT_NEAR(glm::length(p), 1.0f, 0.02f) << limit;  // still at arm's length from the pivot
    EXPECT_NEAR(AngleBelow(Vector3(0.0f), p), limit, 3.0f) << limit;
    platform::DestroyImmediate(ball);
  }
  EXPECT_EQ(engine.physics().jointCount(), 0u);
}

TEST_F(PhysicsTest, AJointKeepsItsRestPoseWhenItsBodyTurnsDynamic) {
  // Torso (kinematic) and arm (kinematic, then dynamic), the joint at the shoulder. The arm
  // is posed 20 degrees down while kinematic; made dynamic it hangs to 30 degrees below the
  // pose the joint was made in, not below the pose it had when it switched.
  auto* torso = GameObject::Create("torso");
  auto* torsoBody = torso->AddComponent<Rigidbody>();
  torsoBody->isKinematic = true;
  torso->AddComponent<BoxCollider>()->size = Vector3(0.2f);
  auto* arm = GameObject::Create("arm");
  arm->transform()->SetPosition(Vector3(1.0f, 0.0f, 0.0f));
  auto* armBody = arm->AddComponent<Rigidbody>();
  armBody->isKinematic = true;
  arm->AddComponent<SphereCollider>()->radius = 0.2f;
  auto* joint = arm->AddComponent<platform::CharacterJoint>();
  joint->connectedBody = torsoBody;
  joint->anchor = Vector3(-1.0f, 0.0f, 0.0f);
  joint->swingLimit = 30.0f;
  Steps(2);
  EXPECT_TRUE(joint->IsConnected());

  const float down = 20.0f * platform::Mathf::Deg2Rad;
  arm->transform()->SetPosition(Vector3(std::cos(down), -std::sin(down), 0.0f));
  arm->transform()->SetRotation(platform::Euler(0.0f, 0.0f, -20.0f));
  Steps(2);
  armBody->isKinematic = false;
  Steps(150);
  EXPECT_TRUE(joint->IsConnected());
  EXPECT_NEAR(glm::length(arm->transform()->position()), 1.0f, 0.02f);
  EXPECT_NEAR(AngleBelow(Vector3(0.0f), arm->transform()->position()), 30.0f, 3.0f);

  // The torso carries the arm along (0.5 units in 1 s, as a run would).
  for (int i = 0; i < 50; ++i) {
    torso->transform()->SetPosition(Vector3(0.0f, 0.0f, 0.01f * static_cast<float>(i + 1)));
    Steps(1);
  }
  Steps(50);
  EXPECT_NEAR(glm::length(arm->transform()->position() - Vector3(0.0f, 0.0f, 0.5f)), 1.0f, 0.02f);

  platform::DestroyImmediate(torso);  // the connected body gone, the joint lets go
  EXPECT_FALSE(joint->IsConnected());
  Steps(5);
}

}  // namespace
