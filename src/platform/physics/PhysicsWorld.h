#pragma once
// PhysicsWorld: the one physics world of an Engine, holding the colliders and rigid bodies
// of every loaded scene (the persistent one included). Bullet does the simulation; nothing
// of it shows outside PhysicsWorld.cpp.
//
// Owned by the Engine, which calls Step and then DispatchTriggerEnters once per fixed step
// (frame step 4, after FixedUpdate). Components join and leave through Add and Remove from
// their OnEnable, OnDisable and destructor; game code uses the components and the Physics
// facade, not this class.
//
// One step:
//   1. Settle membership: colliders find their body (the nearest Rigidbody in the world on
//      their object or its parents), shapes follow the colliders' fields and scale, bodies
//      follow their fields (mass, isKinematic, useGravity) and layers, joints are made
//      again for bodies that were rebuilt.
//   2. Kinematic bodies and static colliders move to their transforms; a dynamic body whose
//      transform was moved by code is teleported there.
//   3. Bullet advances by the step; dynamic bodies write their pose back, parents first.
//   4. Overlaps with triggers are collected; those not present after the previous step are
//      queued for DispatchTriggerEnters, in a fixed order (by collider creation).
// Step runs no game code, so nothing can change the world under it. DispatchTriggerEnters
// walks its own copy of the queue; a collider destroyed or removed by an earlier callback
// hears nothing more.

#include <cstddef>
#include <memory>

#include "platform/base/CurrentInstance.h"
#include "platform/base/Math.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class CharacterJoint;
class Collider;
class Lifecycle;

class PhysicsWorld : public CurrentInstance<PhysicsWorld> {
 public:
  explicit PhysicsWorld(Lifecycle& lifecycle);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One fixed step of dt seconds (steps 1 to 4 above).
  void Step(float dt);
  // OnTriggerEnter for the overlaps that began in the last Step: first on the components of
  // the trigger's object (of both, when both are triggers, lower creation order first), then
  // on those of the other collider's object.
  void DispatchTriggerEnters();

  // Wall-clock seconds spent in Step since the world was made, and the part of them that
  // Bullet's own simulation took: for frame-time breakdowns (the level benchmark).
  struct StepTimes {
    double total = 0.0;
    double bullet = 0.0;
  };
  const StepTimes& stepTimes() const;

  Vector3 gravity() const;
  void SetGravity(Vector3 gravity);  // default (0, -9.81, 0)
  // Layers that ignore each other never touch nor report overlaps. Takes effect at once:
  // overlaps between them end silently.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Membership (the components call these).
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(CharacterJoint& joint);
  void Remove(CharacterJoint& joint);
  bool IsConnected(const CharacterJoint& joint);

  // Rigidbody operations on a body in the world (Rigidbody checks that it is).
  void AddForce(Rigidbody& body, Vector3 force, ForceMode mode);
  Vector3 Velocity(const Rigidbody& body);
  void SetVelocity(Rigidbody& body, Vector3 velocity);
  Vector3 AngularVelocity(const Rigidbody& body);
  void SetAngularVelocity(Rigidbody& body, Vector3 velocity);
  bool IsSleeping(const Rigidbody& body);

  // What the world holds, for tests and benchmarks.
  std::size_t colliderCount() const;
  std::size_t bodyCount() const;
  std::size_t jointCount() const;
  // Collider pairs overlapping with a trigger after the last step.
  std::size_t overlapCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
