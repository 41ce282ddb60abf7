#pragma once
// Lifecycle: delivers the component callbacks in the engine's fixed order.
//
// Owned by the Engine, which makes it current; GameObject, Transform, the scene manager and
// the destroy functions call into it through Lifecycle::Current(). Game code never uses it
// directly.
//
// Frame list: every awake component, sorted by (execution order, creation order). Walks of
// the list empty the slots of components destroyed meanwhile and queue components added
// meanwhile; both are settled when the outermost walk ends. A component added during a
// walk is therefore not visited by it (it has not started anyway).

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/CurrentInstance.h"
#include "platform/objects/Ref.h"

namespace platform {

class Collider;
class Component;
class GameObject;
class Object;

class Lifecycle : public CurrentInstance<Lifecycle> {
 public:
  Lifecycle();
  ~Lifecycle();

  // Holds back Awake/OnEnable while a prefab or scene is being built; when the outermost
  // scope ends, every component added meanwhile (wherever its object ended up, the
  // persistent scene included) is woken as one batch: all Awakes, then all OnEnables.
  class BuildScope {
   public:
    explicit BuildScope(Lifecycle& lifecycle);
    ~BuildScope() noexcept(false);  // an Awake or OnEnable may throw
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Lifecycle& lifecycle_;
  };
  bool building() const { return buildDepth_ > 0; }

  // Notifications from the object model.
  void ComponentAdded(Component& component);
  void EnabledChanged(Component& component);
  void BecameActive(GameObject& root);    // root's subtree just became active in hierarchy
  void BecameInactive(GameObject& root);  // root's subtree just became inactive

  // Destruction. Immediate: callbacks run now, memory is freed before returning.
  void DestroyImmediate(Object& object);
  // Deferred: at the end of the frame whose game time reaches `due` (seconds).
  void DestroyLater(Object& object, double due);
  // Frame step 10: the destroys that are due by `now`.
  void RunPendingDestroys(double now);

  // Frame steps.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void BroadcastApplicationPause(bool paused);
  // A trigger contact: OnTriggerEnter(other) on every awake component of object, enabled or
  // not (a disabled component may enable itself in answer). Stops when the object stops
  // being active or `other` is destroyed by one of the calls. otherComponent is `other`
  // as the Component it is: colliders live in a layer above this one.
  void DeliverTriggerEnter(GameObject& object, Collider& other, Component& otherComponent);

  // Destroys what is neither a scene object nor a component (the data assets, whose cache
  // lives in a layer above): returns false for an object it does not know. Set by the
  // engine; without one, such objects are a programming error.
  using ForeignDestroyer = std::function<bool(Object& object)>;
  void SetForeignDestroyer(ForeignDestroyer destroyer) { foreignDestroyer_ = std::move(destroyer); }

  // Wakes every component of these subtrees that is in an active object (the batch of
  // scene loads, Instantiate and first activations).
  void Wake(const std::vector<GameObject*>& roots);

  // Called by ~Component: whatever path freed it, the frame list must not keep it.
  void Forget(Component& component);

  std::size_t frameListSize() const { return list_.size() + added_.size(); }

 private:
  template <class Fn>
  // fn on every live, started component whose type overrides `call` (Component::FRAME_*).
  void ForEachLive(std::uint8_t call, Fn&& fn);
  void WakeBatch(std::vector<Ref<Component>>& batch);
  void Register(Component& component);
  void Unregister(Component& component);
  void Settle();
  void QueueStart(Component& component);
  void Disable(Component& component);
  void DestroyComponent(Component& component);
  void DestroyObject(GameObject& object);
  void CollectPostOrder(GameObject& object, std::vector<Ref<GameObject>>& out);

  std::vector<Component*> list_;   // sorted; null slots are components gone mid-walk
  std::vector<Component*> added_;  // awaiting a place in list_
  int walking_ = 0;
  bool holes_ = false;
  int buildDepth_ = 0;
  std::vector<Ref<Component>> heldBack_;      // added or activated while building
  std::vector<Ref<Component>> pendingStart_;  // live components whose Start is due
  std::vector<Ref<Component>> startBatch_;    // the batch RunStarts walks, kept for its capacity

  struct PendingDestroy {
    Ref<Object> target;
    double due;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::deque<std::vector<Ref<Component>>> triggerSnapshots_;  // by depth; a deque keeps them in place
  std::size_t triggerDepth_ = 0;
  ForeignDestroyer foreignDestroyer_;
};

}  // namespace platform
