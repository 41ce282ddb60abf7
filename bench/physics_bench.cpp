// Physics: one fixed step of a running figure (eleven kinematic capsules) along a track of
// fifty hazard triggers and a floor, against a bare Bullet world holding the same shapes and
// doing the same moves and overlap reading (the same-run baseline). Then the same figure as
// an awake ragdoll: eleven dynamic capsules nested limb in limb and held by cone-twist
// joints, its pelvis driven along the track, against bare Bullet with the same bodies and
// constraints.

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"

namespace {

constexpr int LIMBS = 11;
constexpr int HAZARDS = 50;
constexpr float SPACING = 2.0f;  // hazards every 2 units along z
constexpr float STEP = 0.02f;
constexpr float SPEED = 5.0f;  // units per second: 0.1 per step
constexpr float TRACK = HAZARDS * SPACING;
// Steps before measuring: a whole lap of the track and a little more, so that every buffer
// has grown to what the track needs.
constexpr int WARM_UP_STEPS = static_cast<int>(TRACK / (SPEED * STEP)) + 100;

// Limb offsets from the figure's root and capsule sizes: a rough standing figure.
struct Limb {
  platform::Vector3 offset;
  float radius;
  float height;
};
constexpr Limb FIGURE[LIMBS] = {
    {{0.0f, 1.0f, 0.0f}, 0.15f, 0.5f},   {{0.0f, 1.4f, 0.0f}, 0.14f, 0.45f},  {{0.0f, 1.75f, 0.0f}, 0.12f, 0.24f},
    {{-0.25f, 1.4f, 0.0f}, 0.06f, 0.3f}, {{-0.25f, 1.1f, 0.0f}, 0.05f, 0.3f}, {{0.25f, 1.4f, 0.0f}, 0.06f, 0.3f},
    {{0.25f, 1.1f, 0.0f}, 0.05f, 0.3f},  {{-0.1f, 0.65f, 0.0f}, 0.08f, 0.4f}, {{-0.1f, 0.25f, 0.0f}, 0.07f, 0.4f},
    {{0.1f, 0.65f, 0.0f}, 0.08f, 0.4f},  {{0.1f, 0.25f, 0.0f}, 0.07f, 0.4f},
};

// A floor along the track and the hazard triggers on it.
void AddHazardTrack() {
  auto* floor = platform::GameObject::Create("floor");
  floor->transform()->SetPosition({0.0f, -0.5f, TRACK * 0.5f});
  floor->AddComponent<platform::BoxCollider>()->size = {10.0f, 1.0f, TRACK + 20.0f};
  for (int i = 0; i < HAZARDS; ++i) {
    auto* hazard = platform::GameObject::Create("hazard");
    hazard->transform()->SetPosition({(i % 3 - 1) * 1.5f, 0.5f, SPACING * static_cast<float>(i + 1)});
    hazard->AddComponent<platform::BoxCollider>()->isTrigger = true;
  }
}

// Our world: the engine's PhysicsWorld with components, stepped as the engine steps it.
void BM_PhysicsStepFigureAndHazards(benchmark::State& state) {
  platform::Engine engine;
  AddHazardTrack();
  auto* figure = platform::GameObject::Create("figure");
  for (const Limb& limb : FIGURE) {
    auto* part = platform::GameObject::Create("limb", figure->transform());
    part->transform()->SetLocalPosition(limb.offset);
    part->AddComponent<platform::Rigidbody>()->isKinematic = true;
    auto* capsule = part->AddComponent<platform::CapsuleCollider>();
    capsule->radius = limb.radius;
    capsule->height = limb.height;
  }
  auto& physics = engine.physics();
  float z = 0.0f;
  auto step = [&] {
    z += SPEED * STEP;
    if (z > TRACK) z = 0.0f;
    figure->transform()->SetPosition({0.0f, 0.0f, z});
    physics.Step(STEP);
    physics.DispatchTriggerEnters();
  };
  for (int i = 0; i < WARM_UP_STEPS; ++i) step();
  const long long before = bench_support::allocations.load();
  for (auto _ : state) step();
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before) /
                                                     static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepFigureAndHazards);

// A Bullet world with the track and the hazards and nothing of the engine's: the baseline of
// the benchmarks below. The hazards are triggers that collide with hazardMask.
struct BareBulletWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;

  explicit BareBulletWorld(int hazardMask) {
    world.setGravity(btVector3(0, -9.81f, 0));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(5.0f, 0.5f, (TRACK + 20.0f) * 0.5f)));
    statics.push_back(std::make_unique<btCollisionObject>());
    statics.back()->setCollisionShape(shapes.back().get());
    statics.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, TRACK * 0.5f)));
    world.addCollisionObject(statics.back().get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    for (int i = 0; i < HAZARDS; ++i) {
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
      statics.push_back(std::make_unique<btCollisionObject>());
      auto& o = *statics.back();
      o.setCollisionShape(shapes.back().get());
      o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      o.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                      btVector3((i % 3 - 1) * 1.5f, 0.5f, SPACING * static_cast<float>(i + 1))));
      world.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger, hazardMask);
    }
  }
  // The caller removes its own bodies and joints before this runs.
  ~BareBulletWorld() {
    for (auto& o : statics) world.removeCollisionObject(o.get());
  }

  // The manifolds with at least one touching point.
  long long CountOverlaps() {
    long long overlaps = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        if (manifold->getContactPoint(p).getDistance() <= 0.0f) {
          ++overlaps;
          break;
        }
      }
    }
    return overlaps;
  }
};

// Baseline: the same shapes straight in Bullet, the figure moved by hand, the overlaps
// counted from the manifolds, nothing else.
void BM_BareBulletStepFigureAndHazards(benchmark::State& state) {
  BareBulletWorld bullet(btBroadphaseProxy::KinematicFilter);
  btDiscreteDynamicsWorld& world = bullet.world;
  auto& shapes = bullet.shapes;
  std::vector<std::unique_ptr<btRigidBody>> limbs;
  for (const Limb& limb : FIGURE) {
    shapes.push_back(std::make_unique<btCapsuleShape>(limb.radius, limb.height - 2.0f * limb.radius));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shapes.back().get());
    limbs.push_back(std::make_unique<btRigidBody>(info));
    auto& body = *limbs.back();
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setActivationState(DISABLE_DEACTIVATION);
    world.addRigidBody(&body, btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::SensorTrigger);
  }

  float z = 0.0f;
  long long overlaps = 0;
  auto step = [&] {
    z += SPEED * STEP;
    if (z > TRACK) z = 0.0f;
    for (int i = 0; i < LIMBS; ++i) {
      const auto& o = FIGURE[i].offset;
      limbs[static_cast<std::size_t>(i)]->setWorldTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(o.x, o.y, o.z + z)));
    }
    world.stepSimulation(STEP, 0, STEP);
    overlaps += bullet.CountOverlaps();
  };
  for (int i = 0; i < WARM_UP_STEPS; ++i) step();
  const long long before = bench_support::allocations.load();
  for (auto _ : state) step();
  benchmark::DoNotOptimize(overlaps);
  state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before) /
                                                     static_cast<double>(state.iterations()));
  for (auto& body : limbs) world.removeRigidBody(body.get());
}
BENCHMARK(BM_BareBulletStepFigureAndHazards);

// The limb each limb hangs from (-1: the pelvis, the root).
constexpr int PARENT[LIMBS] = {-1, 0, 1, 1, 3, 1, 5, 0, 7, 0, 9};
constexpr float RAGDOLL_HEIGHT = 0.3f;  // the figure starts this far above the floor

// Our world: the ragdoll as the game builds one, each limb's object a child of the limb it
// hangs from. Each step the pelvis is given the running speed; the rest follows through the
// joints, so every body stays awake and is written back at every step.
void BM_PhysicsStepRagdoll(benchmark::State& state) {
  platform::Engine engine;
  AddHazardTrack();
  std::vector<platform::Rigidbody*> bodies;
  for (int i = 0; i < LIMBS; ++i) {
    const Limb& limb = FIGURE[i];
    const int parent = PARENT[i];
    auto* part = platform::GameObject::Create(
        "limb", parent < 0 ? nullptr : bodies[static_cast<std::size_t>(parent)]->transform());
    part->transform()->SetPosition(limb.offset + platform::Vector3{0.0f, RAGDOLL_HEIGHT, 0.0f});
    auto* body = part->AddComponent<platform::Rigidbody>();
    auto* capsule = part->AddComponent<platform::CapsuleCollider>();
    capsule->radius = limb.radius;
    capsule->height = limb.height;
    if (parent >= 0) {
      auto* joint = part->AddComponent<platform::CharacterJoint>();
      joint->connectedBody = bodies[static_cast<std::size_t>(parent)];
      joint->anchor = {0.0f, limb.height * 0.5f, 0.0f};
    }
    bodies.push_back(body);
  }
  platform::Rigidbody* pelvis = bodies.front();
  auto& physics = engine.physics();
  auto step = [&] {
    if (pelvis->transform()->position().z > TRACK) {
      pelvis->transform()->SetPosition(FIGURE[0].offset + platform::Vector3{0.0f, RAGDOLL_HEIGHT, 0.0f});
    }
    pelvis->SetVelocity({0.0f, pelvis->velocity().y, SPEED});
    physics.Step(STEP);
    physics.DispatchTriggerEnters();
  };
  for (int i = 0; i < WARM_UP_STEPS; ++i) step();
  long long awake = 0;
  const long long before = bench_support::allocations.load();
  for (auto _ : state) {
    step();
    for (const auto* body : bodies) awake += body->IsSleeping() ? 0 : 1;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before) / iterations);
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake) / iterations);
}
BENCHMARK(BM_PhysicsStepRagdoll);

// Baseline: the same bodies and cone-twist constraints straight in Bullet, the pelvis driven
// the same way, each body's pose read back and the overlaps counted from the manifolds.
void BM_BareBulletStepRagdoll(benchmark::State& state) {
  BareBulletWorld bullet(btBroadphaseProxy::AllFilter);
  btDiscreteDynamicsWorld& world = bullet.world;
  auto& shapes = bullet.shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions;
  std::vector<std::unique_ptr<btRigidBody>> limbs;
  std::vector<std::unique_ptr<btConeTwistConstraint>> joints;
  auto start = [](int i) {
    const auto& o = FIGURE[i].offset;
    return btVector3(o.x, o.y + RAGDOLL_HEIGHT, o.z);
  };
  for (int i = 0; i < LIMBS; ++i) {
    const Limb& limb = FIGURE[i];
    shapes.push_back(std::make_unique<btCapsuleShape>(limb.radius, limb.height - 2.0f * limb.radius));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(1.0f, inertia);
    motions.push_back(std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), start(i))));
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, motions.back().get(), shapes.back().get(), inertia);
    limbs.push_back(std::make_unique<btRigidBody>(info));
    world.addRigidBody(limbs.back().get());
    const int parent = PARENT[i];
    if (parent < 0) continue;
    auto& a = *limbs.back();
    auto& b = *limbs[static_cast<std::size_t>(parent)];
    const btVector3 pivot = start(i) + btVector3(0.0f, limb.height * 0.5f, 0.0f);
    btTransform frameA(btQuaternion::getIdentity(), pivot - start(i));
    btTransform frameB(btQuaternion::getIdentity(), pivot - start(parent));
    joints.push_back(std::make_unique<btConeTwistConstraint>(a, b, frameA, frameB));
    const float swing = 45.0f * SIMD_RADS_PER_DEG;
    joints.back()->setLimit(swing, swing, 30.0f * SIMD_RADS_PER_DEG);
    world.addConstraint(joints.back().get(), true);
  }
  btRigidBody& pelvis = *limbs.front();
  long long overlaps = 0;
  btScalar sum = 0;
  auto step = [&] {
    if (pelvis.getCenterOfMassPosition().z() > TRACK) {
      pelvis.setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), start(0)));
    }
    pelvis.setLinearVelocity(btVector3(0.0f, pelvis.getLinearVelocity().y(), SPEED));
    pelvis.activate(true);
    world.stepSimulation(STEP, 0, STEP);
    for (auto& limb : limbs) sum += limb->getWorldTransform().getOrigin().z();
    overlaps += bullet.CountOverlaps();
  };
  for (int i = 0; i < WARM_UP_STEPS; ++i) step();
  long long awake = 0;
  const long long before = bench_support::allocations.load();
  for (auto _ : state) {
    step();
    for (const auto& limb : limbs) awake += limb->isActive() ? 1 : 0;
  }
  benchmark::DoNotOptimize(overlaps);
  benchmark::DoNotOptimize(sum);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs/step"] =
      benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before) / iterations);
  state.counters["awake"] = benchmark::Counter(static_cast<double>(awake) / iterations);
  for (auto& joint : joints) world.removeConstraint(joint.get());
  for (auto& body : limbs) world.removeRigidBody(body.get());
}
BENCHMARK(BM_BareBulletStepRagdoll);

}  // namespace

BENCHMARK_MAIN();
