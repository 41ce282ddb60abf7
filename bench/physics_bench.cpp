// Physics: one fixed step of a running figure (eleven kinematic capsules) along a track of
// fifty hazard triggers and a floor, against a bare Bullet world holding the same shapes and
// doing the same moves and overlap reading (the same-run baseline).

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/objects/Transform.h"

namespace {

constexpr int LIMBS = 11;
constexpr int HAZARDS = 50;
constexpr float SPACING = 2.0f;  // hazards every 2 units along z
constexpr float STEP = 0.02f;
constexpr float SPEED = 5.0f;    // units per second: 0.1 per step
constexpr float TRACK = HAZARDS * SPACING;

// Limb offsets from the figure's root and capsule sizes: a rough standing figure.
struct Limb {
  platform::Vector3 offset;
  float radius;
  float height;
};
constexpr Limb FIGURE[LIMBS] = {
    {{0.0f, 1.0f, 0.0f}, 0.15f, 0.5f},    {{0.0f, 1.4f, 0.0f}, 0.14f, 0.45f},  {{0.0f, 1.75f, 0.0f}, 0.12f, 0.24f},
    {{-0.25f, 1.4f, 0.0f}, 0.06f, 0.3f},  {{-0.25f, 1.1f, 0.0f}, 0.05f, 0.3f}, {{0.25f, 1.4f, 0.0f}, 0.06f, 0.3f},
    {{0.25f, 1.1f, 0.0f}, 0.05f, 0.3f},   {{-0.1f, 0.65f, 0.0f}, 0.08f, 0.4f}, {{-0.1f, 0.25f, 0.0f}, 0.07f, 0.4f},
    {{0.1f, 0.65f, 0.0f}, 0.08f, 0.4f},   {{0.1f, 0.25f, 0.0f}, 0.07f, 0.4f},
};

// Our world: the engine's PhysicsWorld with components, stepped as the engine steps it.
void BM_PhysicsStepFigureAndHazards(benchmark::State& state) {
  platform::Engine engine;
  auto* floor = platform::GameObject::Create("floor");
  floor->transform()->SetPosition({0.0f, -0.5f, TRACK * 0.5f});
  floor->AddComponent<platform::BoxCollider>()->size = {10.0f, 1.0f, TRACK + 20.0f};
  for (int i = 0; i < HAZARDS; ++i) {
    auto* hazard = platform::GameObject::Create("hazard");
    hazard->transform()->SetPosition({(i % 3 - 1) * 1.5f, 0.5f, SPACING * static_cast<float>(i + 1)});
    hazard->AddComponent<platform::BoxCollider>()->isTrigger = true;
  }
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
  for (int i = 0; i < 100; ++i) step();
  const long long before = bench_support::allocations.load();
  for (auto _ : state) step();
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PhysicsStepFigureAndHazards);

// Baseline: the same shapes straight in Bullet, the figure moved by hand, the overlaps
// counted from the manifolds, nothing else.
void BM_BareBulletStepFigureAndHazards(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));

  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> statics;
  std::vector<std::unique_ptr<btRigidBody>> limbs;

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
    world.addCollisionObject(&o, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::KinematicFilter);
  }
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
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      for (int p = 0; p < manifold->getNumContacts(); ++p) {
        if (manifold->getContactPoint(p).getDistance() <= 0.0f) {
          ++overlaps;
          break;
        }
      }
    }
  };
  for (int i = 0; i < 100; ++i) step();
  const long long before = bench_support::allocations.load();
  for (auto _ : state) step();
  benchmark::DoNotOptimize(overlaps);
  state.counters["allocs/step"] = benchmark::Counter(
      static_cast<double>(bench_support::allocations.load() - before) / static_cast<double>(state.iterations()));
  for (auto& body : limbs) world.removeRigidBody(body.get());
  for (auto& o : statics) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BareBulletStepFigureAndHazards);

}  // namespace

BENCHMARK_MAIN();
