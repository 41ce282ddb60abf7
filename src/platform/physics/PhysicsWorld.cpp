#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/quaternion.hpp>

#include "platform/base/Assert.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/LayerMask.h"
#include "platform/objects/Lifecycle.h"
#include "platform/objects/PoseStamp.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"

namespace platform {

namespace detail {

struct BodyEntry;

// A transform's world pose as the last sync read it, read again only when the transform or
// a parent has changed since (most colliders of a track never move).
struct SeenPose {
  PoseStamp stamp;
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};

  void Read(const Transform& t) {
    if (stamp.Holds(t)) return;
    position = t.position();
    rotation = t.rotation();
    stamp.Take(t);
  }
};

// A collider in the world: either a standalone Bullet object (a static collider, or any
// trigger) or a child shape of its body's compound.
struct ColliderEntry {
  Collider* collider = nullptr;
  std::uint64_t id = 0;       // the collider's instance id: pair keys and dispatch order
  ColliderShape shape;        // what `btShape` was built from
  bool trigger = false;       // as built
  int layer = 0;              // as built
  BodyEntry* body = nullptr;  // the body it belongs to (solid) or follows (trigger)
  std::unique_ptr<btCollisionShape> btShape;
  std::unique_ptr<btCollisionObject> object;  // standalone only
  Vector3 position{0.0f};                     // pose last given to `object`
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 scale{1.0f};  // the transform's lossy scale at this step's Settle
  bool dirty = true;    // placement (body, kind, shape) must be worked out again
  SeenPose seen;        // its transform's pose
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;  // the shape of a body without solid colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderEntry*> solids;  // compound children, in order
  Vector3 centerOfMass{0.0f};          // in the object's frame, scale applied
  // As built.
  bool kinematic = false;
  bool useGravity = true;
  float mass = 1.0f;
  int layer = 0;
  // The object's world pose as physics last set or saw it.
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool dirty = true;  // the Bullet body must be rebuilt
  SeenPose seen;      // its transform's pose
};

struct JointEntry {
  CharacterJoint* joint = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  const btRigidBody* a = nullptr;  // the Bullet bodies `constraint` was made for
  const btRigidBody* b = nullptr;  // null: the world
  // Rest frames, taken once from the bodies' poses: in each object's frame (for the world,
  // in world space).
  bool framed = false;
  bool toWorld = false;
  Vector3 originA{0.0f};
  Quaternion turnA{1.0f, 0.0f, 0.0f, 0.0f};
  Vector3 originB{0.0f};
  Quaternion turnB{1.0f, 0.0f, 0.0f, 0.0f};
  // As built.
  Vector3 anchor{0.0f};
  Vector3 axis{1.0f, 0.0f, 0.0f};
  float swingLimit = 0.0f;
  float twistLimit = 0.0f;
};

}  // namespace detail

namespace {

using detail::BodyEntry;
using detail::ColliderEntry;
using detail::JointEntry;

constexpr int KIND_COLLIDER = 1;
constexpr int KIND_BODY = 2;
constexpr float MIN_MASS = 0.0001f;
constexpr float MIN_EXTENT = 0.0001f;  // degenerate shapes (a scale of 0) keep a tiny size

btVector3 Bt(Vector3 v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
Vector3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion Glm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

btTransform Pose(Vector3 position, Quaternion rotation) { return btTransform(Bt(rotation), Bt(position)); }

bool SamePose(Vector3 p1, Quaternion r1, Vector3 p2, Quaternion r2) {
  const float tolerance = 1e-4f * std::max(1.0f, std::max(glm::length(p1), glm::length(p2)));
  return glm::length(p1 - p2) <= tolerance && std::abs(glm::dot(r1, r2)) >= 1.0f - 1e-6f;
}

std::unique_ptr<btCollisionShape> BuildShape(const ColliderShape& s) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vector3 h = glm::max(s.halfExtents, Vector3(MIN_EXTENT));
      auto box = std::make_unique<btBoxShape>(Bt(h));
      // Bullet keeps its margin inside the box; a thin box needs a thinner margin.
      box->setMargin(std::min(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere: return std::make_unique<btSphereShape>(std::max(s.radius, MIN_EXTENT));
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(s.radius, MIN_EXTENT);
      const float cylinder = std::max(0.0f, s.height - 2.0f * r);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return nullptr;
}

float Volume(const ColliderShape& s) {
  constexpr float pi = 3.14159265f;
  switch (s.kind) {
    case ColliderShape::Kind::Box: return 8.0f * s.halfExtents.x * s.halfExtents.y * s.halfExtents.z;
    case ColliderShape::Kind::Sphere: return 4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
    case ColliderShape::Kind::Capsule:
      return pi * s.radius * s.radius * std::max(0.0f, s.height - 2.0f * s.radius) +
             4.0f / 3.0f * pi * s.radius * s.radius * s.radius;
  }
  return 0.0f;
}

// Where a standalone collider sits: its centre, scaled and turned with its object.
Vector3 CenterOf(const Collider& collider, Vector3 scale, Quaternion rotation) {
  return collider.transform()->position() + rotation * (collider.center * scale);
}

int Depth(const GameObject* object) {
  int depth = 0;
  for (const GameObject* p = object->parent(); p; p = p->parent()) ++depth;
  return depth;
}

// Everything about one side of a broadphase pair that the filter needs.
struct Side {
  const BodyEntry* body = nullptr;  // own body, or the body a trigger follows
  bool dynamic = false;
  bool trigger = false;
  bool solidless = false;  // a body without solid colliders touches nothing
  int layer = 0;
};

Side Describe(const btCollisionObject* object) {
  Side side;
  if (object->getUserIndex() == KIND_BODY) {
    const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
    side.body = b;
    side.dynamic = !b->kinematic;
    side.solidless = b->solids.empty();
    side.layer = b->layer;
  } else {
    const auto* c = static_cast<const ColliderEntry*>(object->getUserPointer());
    side.body = c->body;
    side.trigger = c->trigger;
    side.layer = c->layer;
  }
  return side;
}

}  // namespace

struct PhysicsWorld::Impl {
  // Decides which broadphase pairs Bullet looks at: the layers must meet, one side must
  // belong to a body, and something must come of the contact (a dynamic body is pushed,
  // or a trigger reports).
  struct Filter : btOverlapFilterCallback {
    const Impl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
      const Side a = Describe(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
      const Side b = Describe(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
      if (a.solidless || b.solidless) return false;
      if (a.body && a.body == b.body) return false;
      if (impl->Ignored(a.layer, b.layer)) return false;
      if (!a.body && !b.body) return false;
      return a.dynamic || b.dynamic || a.trigger || b.trigger;
    }
  };

  struct Pair {
    std::uint64_t low;
    std::uint64_t high;
    Collider* a;  // the collider of `low`
    Collider* b;
    friend bool operator<(const Pair& x, const Pair& y) { return x.low != y.low ? x.low < y.low : x.high < y.high; }
    friend bool operator==(const Pair& x, const Pair& y) { return x.low == y.low && x.high == y.high; }
  };

  struct Enter {
    Ref<Collider> a;
    Ref<Collider> b;
  };
  static constexpr std::size_t TRIGGER_PAIRS_RESERVED = 64;

  explicit Impl(Lifecycle& l)
      : lifecycle(l), dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
    filter.impl = this;
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    world.setForceUpdateAllAabbs(false);
    // Joints correct half of their error per step: limbs stretch less under gravity (about
    // g dt^2 / erp) than with Bullet's default of 0.2, and stay steady.
    world.getSolverInfo().m_erp = 0.5f;
    // Room for the trigger contacts of a figure among hazards from the start, so that the
    // first contacts of play do not grow these lists step after step.
    previous.reserve(TRIGGER_PAIRS_RESERVED);
    current.reserve(TRIGGER_PAIRS_RESERVED);
    enters.reserve(TRIGGER_PAIRS_RESERVED);
    dispatching.reserve(TRIGGER_PAIRS_RESERVED);
  }

  ~Impl() {
    for (auto& j : joints) {
      DropConstraint(*j);
      j->joint->entry_ = nullptr;
    }
    joints.clear();
    for (auto& c : colliders) {
      if (c->object) world.removeCollisionObject(c->object.get());
      c->collider->entry_ = nullptr;
    }
    for (auto& b : bodies) {
      if (b->body) world.removeRigidBody(b->body.get());
      b->rigidbody->entry_ = nullptr;
    }
    bodies.clear();
    colliders.clear();
  }

  bool Ignored(int a, int b) const {
    if (a < 0 || b < 0 || a >= LayerMask::LAYER_COUNT || b >= LayerMask::LAYER_COUNT) return false;
    return (ignore[static_cast<std::size_t>(a)] >> b) & 1u;
  }

  // ---- membership ----------------------------------------------------------------------

  BodyEntry* FindBody(const Collider& collider) const {
    Rigidbody* body = collider.attachedRigidbody();
    return body ? body->entry_ : nullptr;
  }

  void MarkSubtreeDirty(const Transform* root) {
    for (auto& c : colliders) {
      if (c->collider->transform()->IsChildOf(root)) c->dirty = true;
    }
  }

  void RemoveObject(ColliderEntry& c) {
    if (c.object) {
      world.removeCollisionObject(c.object.get());
      c.object.reset();
    }
  }

  void DropConstraint(JointEntry& j) {
    if (!j.constraint) return;
    world.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = nullptr;
    j.b = nullptr;
  }

  void RemoveBody(BodyEntry& b) {
    if (!b.body) return;
    for (auto& j : joints) {
      if (j->constraint && (j->a == b.body.get() || j->b == b.body.get())) DropConstraint(*j);
    }
    if (!b.kinematic) {
      b.rigidbody->velocity_ = Glm(b.body->getLinearVelocity());
      b.rigidbody->angularVelocity_ = Glm(b.body->getAngularVelocity());
    }
    world.removeRigidBody(b.body.get());
    b.body.reset();
  }

  void ForgetPairsOf(std::uint64_t id) {
    std::erase_if(previous, [id](const Pair& p) { return p.low == id || p.high == id; });
  }

  // ---- settling ------------------------------------------------------------------------

  // Works out where a collider belongs and (re)builds its Bullet side accordingly.
  void Place(ColliderEntry& c, const ColliderShape& shape) {
    Collider& collider = *c.collider;
    BodyEntry* target = FindBody(collider);
    const bool standalone = collider.isTrigger || target == nullptr;

    if (c.body && !c.object) c.body->dirty = true;             // it leaves (or changes in) that compound
    if (c.btShape) graveyard.push_back(std::move(c.btShape));  // a compound may still point at it

    c.shape = shape;
    c.trigger = collider.isTrigger;
    c.layer = collider.gameObject()->layer();
    c.body = target;
    c.btShape = BuildShape(shape);

    if (standalone) {
      if (c.object) {
        world.removeCollisionObject(c.object.get());
      } else {
        c.object = std::make_unique<btCollisionObject>();
        c.object->setUserPointer(&c);
        c.object->setUserIndex(KIND_COLLIDER);
      }
      c.object->setCollisionShape(c.btShape.get());
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      c.object->setCollisionFlags(flags);
      // Triggers stay awake so that they notice sleeping bodies they appear or move onto;
      // static solids only matter to moving bodies, which are awake.
      c.object->forceActivationState(c.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
      c.rotation = collider.transform()->rotation();
      c.position = CenterOf(collider, c.scale, c.rotation);
      c.object->setWorldTransform(Pose(c.position, c.rotation));
      world.addCollisionObject(c.object.get());
    } else {
      RemoveObject(c);
      target->dirty = true;
    }
    c.dirty = false;
  }

  // Rebuilds a body's Bullet side: its compound of solid colliders, mass and flags.
  void Rebuild(BodyEntry& b) {
    Rigidbody& rb = *b.rigidbody;
    RemoveBody(b);

    b.solids.clear();
    for (auto& c : colliders) {
      if (c->body == &b && !c->object && c->btShape) b.solids.push_back(c.get());
    }
    const Transform* t = rb.transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    const Quaternion inverse = glm::inverse(rotation);

    // Each solid's pose in the body object's frame; the centre of mass weighs them by volume.
    std::vector<std::pair<Vector3, Quaternion>> local;
    Vector3 weighted{0.0f};
    float volume = 0.0f;
    for (ColliderEntry* c : b.solids) {
      const Transform* ct = c->collider->transform();
      Vector3 offset;
      Quaternion turn{1.0f, 0.0f, 0.0f, 0.0f};
      if (ct == t) {
        offset = c->collider->center * t->lossyScale();
      } else {
        offset = inverse * (ct->TransformPoint(c->collider->center) - position);
        turn = inverse * ct->rotation();
      }
      local.emplace_back(offset, turn);
      const float v = Volume(c->shape);
      weighted += offset * v;
      volume += v;
    }
    b.centerOfMass = volume > 0.0f ? weighted / volume : Vector3(0.0f);

    b.kinematic = rb.isKinematic;
    b.useGravity = rb.useGravity;
    b.mass = rb.mass;
    b.layer = rb.gameObject()->layer();

    btCollisionShape* shape = nullptr;
    b.compound.reset();
    b.empty.reset();
    if (b.solids.empty()) {
      b.empty = std::make_unique<btEmptyShape>();
      shape = b.empty.get();
    } else {
      b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
      for (std::size_t i = 0; i < b.solids.size(); ++i) {
        b.compound->addChildShape(Pose(local[i].first - b.centerOfMass, local[i].second), b.solids[i]->btShape.get());
      }
      shape = b.compound.get();
    }

    const float mass = b.kinematic ? 0.0f : std::max(rb.mass, MIN_MASS);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    if (mass > 0.0f) {
      if (b.compound) {
        b.compound->calculateLocalInertia(mass, inertia);
      } else {
        inertia = btVector3(mass, mass, mass) * 0.1f;
      }
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = Pose(position + rotation * b.centerOfMass, rotation);
    info.m_angularDamping = 0.05f;
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(KIND_BODY);
    if (b.kinematic) {
      b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (!b.useGravity) b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world.addRigidBody(b.body.get());
    if (!b.useGravity) b.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    if (!b.kinematic) {
      b.body->setLinearVelocity(Bt(rb.velocity_));
      b.body->setAngularVelocity(Bt(rb.angularVelocity_));
    }
    b.position = position;
    b.rotation = rotation;
    b.dirty = false;
  }

  void Settle() {
    for (auto& b : bodies) {
      const Rigidbody& rb = *b->rigidbody;
      if (rb.isKinematic != b->kinematic || rb.useGravity != b->useGravity || rb.mass != b->mass ||
          rb.gameObject()->layer() != b->layer) {
        b->dirty = true;
      }
    }
    for (auto& c : colliders) {
      const Collider& collider = *c->collider;
      c->scale = collider.transform()->lossyScale();
      const ColliderShape shape = collider.ShapeFor(c->scale);
      const int layer = collider.gameObject()->layer();
      if (c->dirty || shape != c->shape || collider.isTrigger != c->trigger) {
        Place(*c, shape);
      } else if (layer != c->layer) {
        c->layer = layer;
        if (c->object) world.refreshBroadphaseProxy(c->object.get());
      }
    }
    for (auto& b : bodies) {
      if (b->dirty || !b->body) Rebuild(*b);
    }
    for (auto& j : joints) PlaceJoint(*j);
    graveyard.clear();
    unsettled = false;
  }

  // Makes, keeps or drops a joint's constraint after the bodies have settled.
  void PlaceJoint(JointEntry& j) {
    const CharacterJoint& joint = *j.joint;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    BodyEntry* a = own ? own->entry_ : nullptr;
    Rigidbody* other = joint.connectedBody.Get();
    BodyEntry* b = other ? other->entry_ : nullptr;
    const bool toWorld = !joint.connectedBody.WasSet();
    if (!a || !a->body || (!toWorld && (!b || !b->body)) || a == b) {
      DropConstraint(j);
      return;
    }
    const bool reframe = !j.framed || j.toWorld != toWorld || joint.anchor != j.anchor || joint.axis != j.axis;
    const bool relimit = joint.swingLimit != j.swingLimit || joint.twistLimit != j.twistLimit;
    const btRigidBody* bodyB = b ? b->body.get() : nullptr;
    if (j.constraint && !reframe && !relimit && j.a == a->body.get() && j.b == bodyB) return;
    DropConstraint(j);

    if (reframe) {
      const Transform* ta = own->transform();
      const Quaternion ra = ta->rotation();
      const Vector3 pivot = ta->TransformPoint(joint.anchor);
      j.originA = glm::inverse(ra) * (pivot - ta->position());
      j.turnA =
          glm::rotation(Vector3(1.0f, 0.0f, 0.0f),
                        Normalized(joint.axis) == Vector3(0.0f) ? Vector3(1.0f, 0.0f, 0.0f) : Normalized(joint.axis));
      if (toWorld) {
        j.originB = pivot;
        j.turnB = ra * j.turnA;
      } else {
        const Transform* tb = other->transform();
        const Quaternion rb = tb->rotation();
        j.originB = glm::inverse(rb) * (pivot - tb->position());
        j.turnB = glm::inverse(rb) * ra * j.turnA;
      }
      j.framed = true;
      j.toWorld = toWorld;
      j.anchor = joint.anchor;
      j.axis = joint.axis;
    }
    j.swingLimit = joint.swingLimit;
    j.twistLimit = joint.twistLimit;

    // Bullet's frames are relative to each body's centre of mass.
    const btTransform frameA = Pose(j.originA - a->centerOfMass, j.turnA);
    if (toWorld) {
      j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, frameA);
      j.constraint->setFrames(frameA, Pose(j.originB, j.turnB));
    } else {
      j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, frameA,
                                                             Pose(j.originB - b->centerOfMass, j.turnB));
    }
    const float swing = std::max(0.0f, joint.swingLimit) * Mathf::Deg2Rad;
    j.constraint->setLimit(swing, swing, std::max(0.0f, joint.twistLimit) * Mathf::Deg2Rad);
    world.addConstraint(j.constraint.get(), true);
    j.a = a->body.get();
    j.b = bodyB;
  }

  // Settles only when something changed since the last step; for calls between steps.
  void SettleIfNeeded(const BodyEntry& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (unsettled || b.dirty || !b.body || rb.isKinematic != b.kinematic || rb.useGravity != b.useGravity ||
        rb.mass != b.mass) {
      Settle();
    }
  }

  // ---- stepping ------------------------------------------------------------------------

  void SyncPoses() {
    for (auto& b : bodies) {
      b->seen.Read(*b->rigidbody->transform());
      const Vector3 position = b->seen.position;
      const Quaternion rotation = b->seen.rotation;
      if (b->kinematic) {
        if (position != b->position || rotation != b->rotation) {
          // Bullet derives the kinematic velocity from the previous pose.
          b->body->setWorldTransform(Pose(position + rotation * b->centerOfMass, rotation));
          b->position = position;
          b->rotation = rotation;
          WakeJointedTo(b->body.get());
        }
      } else if (!SamePose(position, rotation, b->position, b->rotation)) {
        // Moved by code: teleport, keeping the velocity.
        const btTransform pose = Pose(position + rotation * b->centerOfMass, rotation);
        b->body->setCenterOfMassTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
        b->body->activate(true);
        b->position = position;
        b->rotation = rotation;
      }
    }
    for (auto& c : colliders) {
      if (!c->object) continue;
      c->seen.Read(*c->collider->transform());
      const Quaternion rotation = c->seen.rotation;
      const Vector3 position = c->seen.position + rotation * (c->collider->center * c->scale);  // CenterOf
      if (position == c->position && rotation == c->rotation) continue;
      c->object->setWorldTransform(Pose(position, rotation));
      world.updateSingleAabb(c->object.get());
      c->position = position;
      c->rotation = rotation;
    }
  }

  // Bullet wakes bodies that a moving kinematic body touches, not those jointed to it.
  void WakeJointedTo(const btRigidBody* body) {
    for (auto& j : joints) {
      if (!j->constraint) continue;
      if (j->a == body && j->b) j->constraint->getRigidBodyB().activate(true);
      if (j->b == body) j->constraint->getRigidBodyA().activate(true);
    }
  }

  void WriteBack() {
    writeOrder.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      BodyEntry* b = bodies[i].get();
      if (!b->kinematic && b->body->isActive()) writeOrder.push_back({Depth(b->rigidbody->gameObject()), i, b});
    }
    // Parents first, so that a child's local pose is worked out against its parent's new one;
    // ties in the bodies' order. The index makes the keys unique, so std::sort (which never
    // allocates, unlike std::stable_sort) gives the stable order.
    std::sort(writeOrder.begin(), writeOrder.end(), [](const WriteEntry& x, const WriteEntry& y) {
      return x.depth != y.depth ? x.depth < y.depth : x.index < y.index;
    });
    for (const WriteEntry& entry : writeOrder) {
      BodyEntry* b = entry.body;
      const btTransform& pose = b->body->getWorldTransform();
      const Quaternion rotation = glm::normalize(Glm(pose.getRotation()));
      const Vector3 position = Glm(pose.getOrigin()) - rotation * b->centerOfMass;
      Transform* t = b->rigidbody->transform();
      t->SetPosition(position);
      t->SetRotation(rotation);
      b->position = position;
      b->rotation = rotation;
    }
  }

  static Collider* SideCollider(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == KIND_COLLIDER)
      return static_cast<const ColliderEntry*>(object->getUserPointer())->collider;
    const auto* b = static_cast<const BodyEntry*>(object->getUserPointer());
    if (b->solids.empty()) return nullptr;
    const auto index = static_cast<std::size_t>(std::clamp(childIndex, 0, static_cast<int>(b->solids.size()) - 1));
    return b->solids[index]->collider;
  }

  static bool IsTrigger(const btCollisionObject* object) {
    return object->getUserIndex() == KIND_COLLIDER &&
           static_cast<const ColliderEntry*>(object->getUserPointer())->trigger;
  }

  void CollectOverlaps() {
    current.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
      const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
      const int points = m->getNumContacts();
      if (points == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      if (!IsTrigger(o0) && !IsTrigger(o1)) continue;
      const bool single = o0->getUserIndex() == KIND_COLLIDER && o1->getUserIndex() == KIND_COLLIDER;
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& point = m->getContactPoint(p);
        if (point.getDistance() > 0.0f) continue;
        Collider* a = SideCollider(o0, point.m_index0);
        Collider* b = SideCollider(o1, point.m_index1);
        if (!a || !b || a == b) continue;
        const std::uint64_t ia = a->GetInstanceID();
        const std::uint64_t ib = b->GetInstanceID();
        current.push_back(ia < ib ? Pair{ia, ib, a, b} : Pair{ib, ia, b, a});
        if (single) break;  // one collider on each side: one point is enough
      }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());

    // Pairs in `current` and not in `previous` have just begun.
    auto old = previous.begin();
    for (const Pair& p : current) {
      while (old != previous.end() && *old < p) ++old;
      if (old != previous.end() && *old == p) continue;
      enters.push_back({Ref<Collider>(p.a), Ref<Collider>(p.b)});
    }
    std::swap(previous, current);
  }

  void Step(float dt) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    Settle();
    SyncPoses();
    const auto simulate = Clock::now();
    world.stepSimulation(dt, 0, dt);
    const auto simulated = Clock::now();
    WriteBack();
    CollectOverlaps();
    const auto end = Clock::now();
    times.bullet += std::chrono::duration<double>(simulated - simulate).count();
    times.total += std::chrono::duration<double>(end - begin).count();
  }

  void Dispatch() {
    if (enters.empty()) return;
    // Swapped rather than moved, so that both vectors keep their capacity. `dispatching`
    // is empty between calls.
    dispatching.swap(enters);
    struct Clear {
      std::vector<Enter>& batch;
      ~Clear() { batch.clear(); }
    } clear{dispatching};
    for (Enter& e : dispatching) {
      if (!e.a || !e.b || !e.a->inWorld() || !e.b->inWorld()) continue;
      Collider* first = e.a.Get();
      Collider* second = e.b.Get();
      if (!first->isTrigger && second->isTrigger) std::swap(first, second);
      Ref<Collider> one(first);
      Ref<Collider> two(second);
      lifecycle.DeliverTriggerEnter(*first->gameObject(), *second, *second);
      if (!one || !two) continue;
      lifecycle.DeliverTriggerEnter(*second->gameObject(), *first, *first);
    }
  }

  Lifecycle& lifecycle;
  Filter filter;  // before the Bullet objects: it must outlive them
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world;

  std::vector<std::unique_ptr<ColliderEntry>> colliders;  // in the order they joined
  std::vector<std::unique_ptr<BodyEntry>> bodies;
  std::vector<std::unique_ptr<JointEntry>> joints;
  std::vector<std::unique_ptr<btCollisionShape>> graveyard;  // replaced shapes, freed after Settle
  std::array<std::uint32_t, LayerMask::LAYER_COUNT> ignore{};
  std::vector<Pair> previous;  // sorted: overlaps after the last step
  std::vector<Pair> current;
  std::vector<Enter> enters;       // overlaps that began, waiting for DispatchTriggerEnters
  std::vector<Enter> dispatching;  // spare capacity for the batch being dispatched
  struct WriteEntry {
    int depth;
    std::size_t index;
    BodyEntry* body;
  };
  std::vector<WriteEntry> writeOrder;
  bool unsettled = false;  // membership changed since the last Settle
  PhysicsWorld::StepTimes times;
};

PhysicsWorld::PhysicsWorld(Lifecycle& lifecycle) : impl_(std::make_unique<Impl>(lifecycle)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }

void PhysicsWorld::DispatchTriggerEnters() { impl_->Dispatch(); }

const PhysicsWorld::StepTimes& PhysicsWorld::stepTimes() const { return impl_->times; }

Vector3 PhysicsWorld::gravity() const { return Glm(impl_->world.getGravity()); }

void PhysicsWorld::SetGravity(Vector3 gravity) { impl_->world.setGravity(Bt(gravity)); }

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerB < 0 || layerA >= LayerMask::LAYER_COUNT || layerB >= LayerMask::LAYER_COUNT) return;
  auto& m = impl_->ignore;
  const auto a = static_cast<std::size_t>(layerA);
  const auto b = static_cast<std::size_t>(layerB);
  if (ignore) {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  } else {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  }
  // Pairs are filtered when Bullet makes them: make them again.
  for (auto& c : impl_->colliders) {
    if (c->object) impl_->world.refreshBroadphaseProxy(c->object.get());
  }
  for (auto& body : impl_->bodies) {
    if (body->body) impl_->world.refreshBroadphaseProxy(body->body.get());
  }
  // Overlaps between layers that no longer meet end silently.
  std::erase_if(impl_->previous, [this](const Impl::Pair& p) {
    return impl_->Ignored(p.a->gameObject()->layer(), p.b->gameObject()->layer());
  });
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const { return impl_->Ignored(layerA, layerB); }

void PhysicsWorld::Add(Collider& collider) {
  if (collider.entry_) return;
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  entry->id = collider.GetInstanceID();
  collider.entry_ = entry.get();
  impl_->colliders.push_back(std::move(entry));
  impl_->unsettled = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  ColliderEntry* c = collider.entry_;
  if (!c) return;
  impl_->RemoveObject(*c);
  if (c->body) c->body->dirty = true;
  if (c->btShape) impl_->graveyard.push_back(std::move(c->btShape));
  impl_->ForgetPairsOf(c->id);
  collider.entry_ = nullptr;
  std::erase_if(impl_->colliders, [c](const auto& e) { return e.get() == c; });
  impl_->unsettled = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
  if (body.entry_) return;
  auto entry = std::make_unique<BodyEntry>();
  entry->rigidbody = &body;
  body.entry_ = entry.get();
  impl_->bodies.push_back(std::move(entry));
  impl_->MarkSubtreeDirty(body.transform());
  impl_->unsettled = true;
}

void PhysicsWorld::Remove(Rigidbody& body) {
  BodyEntry* b = body.entry_;
  if (!b) return;
  impl_->RemoveBody(*b);
  for (auto& c : impl_->colliders) {
    if (c->body == b) {
      c->body = nullptr;
      c->dirty = true;
    }
  }
  body.entry_ = nullptr;
  std::erase_if(impl_->bodies, [b](const auto& e) { return e.get() == b; });
  impl_->unsettled = true;
}

void PhysicsWorld::Add(CharacterJoint& joint) {
  if (joint.entry_) return;
  auto entry = std::make_unique<JointEntry>();
  entry->joint = &joint;
  joint.entry_ = entry.get();
  impl_->joints.push_back(std::move(entry));
  impl_->unsettled = true;
}

void PhysicsWorld::Remove(CharacterJoint& joint) {
  JointEntry* j = joint.entry_;
  if (!j) return;
  impl_->DropConstraint(*j);
  joint.entry_ = nullptr;
  std::erase_if(impl_->joints, [j](const auto& e) { return e.get() == j; });
}

bool PhysicsWorld::IsConnected(const CharacterJoint& joint) {
  impl_->Settle();
  return joint.entry_ && joint.entry_->constraint != nullptr;
}

void PhysicsWorld::AddForce(Rigidbody& body, Vector3 force, ForceMode mode) {
  impl_->SettleIfNeeded(*body.entry_);
  BodyEntry* b = body.entry_;
  if (!b || b->kinematic) return;
  b->body->activate(true);
  if (mode == ForceMode::Impulse) {
    b->body->applyCentralImpulse(Bt(force));
  } else {
    b->body->applyCentralForce(Bt(force));
  }
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) {
  impl_->SettleIfNeeded(*body.entry_);
  return Glm(body.entry_->body->getLinearVelocity());
}

void PhysicsWorld::SetVelocity(Rigidbody& body, Vector3 velocity) {
  impl_->SettleIfNeeded(*body.entry_);
  BodyEntry* b = body.entry_;
  if (b->kinematic) return;
  b->body->setLinearVelocity(Bt(velocity));
  b->body->activate(true);
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) {
  impl_->SettleIfNeeded(*body.entry_);
  return Glm(body.entry_->body->getAngularVelocity());
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, Vector3 velocity) {
  impl_->SettleIfNeeded(*body.entry_);
  BodyEntry* b = body.entry_;
  if (b->kinematic) return;
  b->body->setAngularVelocity(Bt(velocity));
  b->body->activate(true);
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) {
  impl_->SettleIfNeeded(*body.entry_);
  const BodyEntry* b = body.entry_;
  return !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

std::size_t PhysicsWorld::colliderCount() const { return impl_->colliders.size(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodies.size(); }
std::size_t PhysicsWorld::jointCount() const { return impl_->joints.size(); }
std::size_t PhysicsWorld::overlapCount() const { return impl_->previous.size(); }

}  // namespace platform
