/*
 * Decides when components get their callbacks and carries out destruction. A waking batch is
 * sorted by execution order, given Awake and then OnEnable, and entered in a sorted frame list and
 * a Start queue; the frame walks reach a component once it has started. While a build is open,
 * waking waits for the outermost scope to close. Callbacks may add or destroy objects, so loops
 * hold Refs and check them again, and the frame list changes length only outside walks.
 * Destruction runs the closing callbacks, takes components off the list and then frees them.
 */
#include "platform/objects/Lifecycle.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Scene.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Time.h"

namespace platform {

namespace {
// Order -5 with sequence 9 runs before order 0 with sequence 2, which runs before order 0 with
// sequence 9.
bool RunsBefore(int orderA, std::uint64_t seqA, int orderB, std::uint64_t seqB) {
  return orderA != orderB ? orderA < orderB : seqA < seqB;
}

// Walk state restored on every exit, exceptions included.
struct WalkGuard {
  int& walking;
  // Counts rather than flags, because a callback may begin another walk; only the end of the
  // outermost brings it back to 0.
  explicit WalkGuard(int& w) : walking(w) { ++walking; }
  ~WalkGuard() { --walking; }
};

void CollectPreOrder(GameObject& object, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(&object);
  for (const auto& child : object.children()) CollectPreOrder(*child, out);
}
}  // namespace

Lifecycle::Lifecycle() = default;
Lifecycle::~Lifecycle() = default;

// ---- building --------------------------------------------------------------------------

Lifecycle::BuildScope::BuildScope(Lifecycle& lifecycle) : lifecycle_(lifecycle) { ++lifecycle_.buildDepth_; }

// Waking runs callbacks, and an exception leaving a destructor that is noexcept, as they are by
// default, would end the program.
Lifecycle::BuildScope::~BuildScope() noexcept(false) {
  if (--lifecycle_.buildDepth_ > 0) return;  // the outermost build wakes everything
  // Taken out before waking, since a callback may open a new build and fill heldBack_ again.
  auto batch = std::move(lifecycle_.heldBack_);
  lifecycle_.heldBack_.clear();
  // WakeBatch reads every entry unchecked while sorting, so dead references must go first.
  std::erase_if(batch, [](const Ref<Component>& r) { return !r; });
  lifecycle_.WakeBatch(batch);
}

void Lifecycle::Wake(const std::vector<GameObject*>& roots) {
  std::vector<Ref<GameObject>> objects;
  for (GameObject* root : roots) CollectPreOrder(*root, objects);
  std::vector<Ref<Component>> batch;
  for (auto& o : objects) {
    if (!o || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (c->ReceivesCallbacks() && !c->live_ && !c->destroying_) batch.emplace_back(c.get());
    }
  }
  WakeBatch(batch);
}

void Lifecycle::WakeBatch(std::vector<Ref<Component>>& batch) {
  for (auto& r : batch) {
    // Read only before the first Awake: the frame list is sorted by this value, so it must not
    // change later.
    if (!r->awoken_) r->order_ = r->ExecutionOrder();
  }
  std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return RunsBefore(a->order_, a->sequence_, b->order_, b->sequence_);
  });
  // All Awakes first, then all OnEnables, each in execution order.
  for (auto& r : batch) {
    Component* c = r.Get();
    // Checked again for each entry, because an earlier Awake may have destroyed or deactivated it.
    // It also makes a duplicate entry harmless.
    if (!c || c->awoken_ || c->destroying_ || !c->gameObject()->activeInHierarchy()) continue;
    c->awoken_ = true;
    // Registered before Awake, so that a component destroyed by its own Awake is already in the
    // list and can be taken out.
    Register(*c);
    c->Awake();
  }
  for (auto& r : batch) {
    Component* c = r.Get();
    // A disabled component has had its Awake but stops here; EnabledChanged delivers OnEnable
    // later.
    if (!c || !c->awoken_ || c->live_ || c->destroying_ || !c->enabled_) continue;
    if (!c->gameObject()->activeInHierarchy()) continue;
    // Set before OnEnable, so that a component disabling itself there is seen as live and gets its
    // OnDisable.
    c->live_ = true;
    QueueStart(*c);
    c->OnEnable();
  }
}

// ---- notifications ---------------------------------------------------------------------

void Lifecycle::ComponentAdded(Component& component) {
  if (!component.ReceivesCallbacks()) return;
  if (building()) {
    heldBack_.emplace_back(&component);
    return;
  }
  // Components of an inactive object are woken by BecameActive when it is activated.
  if (!component.gameObject()->activeInHierarchy()) return;
  std::vector<Ref<Component>> batch{Ref<Component>(&component)};
  WakeBatch(batch);
}

void Lifecycle::EnabledChanged(Component& component) {
  // Before Awake the flag alone is enough, because WakeBatch reads it when the component wakes.
  if (!component.awoken_ || component.destroying_ || building()) return;
  const bool shouldBeLive = component.enabled_ && component.gameObject()->activeInHierarchy();
  if (shouldBeLive && !component.live_) {
    component.live_ = true;
    QueueStart(component);
    component.OnEnable();
  } else if (!shouldBeLive && component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
}

void Lifecycle::BecameActive(GameObject& root) {
  if (building()) {
    std::vector<Ref<GameObject>> objects;
    CollectPreOrder(root, objects);
    for (auto& o : objects) {
      for (const auto& c : o->components()) {
        // A component added in this build may already be held back; the awoken_ and live_ checks
        // in WakeBatch pass over the second entry.
        if (c->ReceivesCallbacks()) heldBack_.emplace_back(c.get());
      }
    }
    return;
  }
  Wake({&root});
}

void Lifecycle::BecameInactive(GameObject& root) {
  std::vector<Ref<GameObject>> objects;
  CollectPreOrder(root, objects);
  for (auto& o : objects) {
    if (!o) continue;
    // A copy, because OnDisable may add or remove components of this object.
    std::vector<Ref<Component>> components;
    for (const auto& c : o->components()) components.emplace_back(c.get());
    for (auto& r : components) {
      Component* c = r.Get();
      // An earlier OnDisable may have activated the object again; its components are then left as
      // they are.
      if (!c || c->gameObject()->activeInHierarchy()) continue;
      if (c->live_ && !building()) Disable(*c);
      // Deactivation ends the object's routines for good, disabled components' included.
      if (Component* still = r.Get()) still->StopAllRoutines();
    }
  }
}

void Lifecycle::Disable(Component& component) {
  // Cleared first, so that a nested change during OnDisable cannot deliver it a second time.
  component.live_ = false;
  component.OnDisable();
}

void Lifecycle::Forget(Component& component) {
  // A component waiting in added_ has slot -1, so awoken_ is tested too. Forgetting one already
  // unregistered changes nothing.
  if (component.slot_ >= 0 || component.awoken_) Unregister(component);
}

// ---- frame list ------------------------------------------------------------------------

void Lifecycle::Register(Component& component) {
  // Inserting now would shift entries under the running index, so the component waits in added_
  // for Settle.
  if (walking_ > 0) {
    component.slot_ = -1;
    added_.push_back(&component);
    return;
  }
  auto at = std::upper_bound(list_.begin(), list_.end(), &component, [](const Component* a, const Component* b) {
    return RunsBefore(a->order_, a->sequence_, b->order_, b->sequence_);
  });
  // Null slots only exist during a walk, so the list is fully sorted here.
  const auto index = at - list_.begin();
  list_.insert(at, &component);
  // Entries from the insertion point on have moved: inserting at index 2 of 5 entries renumbers 2
  // to 5.
  for (auto i = static_cast<std::size_t>(index); i < list_.size(); ++i) list_[i]->slot_ = static_cast<int>(i);
}

void Lifecycle::Unregister(Component& component) {
  if (component.slot_ >= 0) {
    const auto slot = static_cast<std::size_t>(component.slot_);
    TK_ASSERT(slot < list_.size() && list_[slot] == &component, "frame list slot out of step");
    component.slot_ = -1;
    if (walking_ > 0) {
      // Emptied, not erased: erasing slot 3 while the walk stands there would move entry 4 into
      // it, and the walk would skip that entry.
      list_[slot] = nullptr;
      holes_ = true;
    } else {
      list_.erase(list_.begin() + static_cast<std::ptrdiff_t>(slot));
      for (std::size_t i = slot; i < list_.size(); ++i) list_[i]->slot_ = static_cast<int>(i);
    }
    return;
  }
  std::erase(added_, &component);
}

void Lifecycle::Settle() {
  // The end of a nested walk must leave the list alone, as the outer one is still indexing it.
  if (walking_ > 0) return;
  if (holes_) {
    // Comes before the sort, whose comparison dereferences every entry.
    std::erase(list_, nullptr);
    holes_ = false;
  }
  if (!added_.empty()) {
    auto incoming = std::move(added_);
    added_.clear();
    for (Component* c : incoming) list_.push_back(c);
    std::stable_sort(list_.begin(), list_.end(), [](const Component* a, const Component* b) {
      return RunsBefore(a->order_, a->sequence_, b->order_, b->sequence_);
    });
  }
  for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->slot_ = static_cast<int>(i);
}

// Here call is one FRAME_ bit. A component overriding only Update has frameCalls_ 1, so the fixed
// and late walks, bits 2 and 4, pass over it.
template <class Fn>
void Lifecycle::ForEachLive(std::uint8_t call, Fn&& fn) {
  {
    // The inner block ends the guard before Settle, which does nothing while walking_ is above 0.
    WalkGuard guard(walking_);
    // Index walk: the list never shrinks or grows during a walk (slots only empty).
    for (std::size_t i = 0; i < list_.size(); ++i) {
      Component* c = list_[i];
      if (c && c->live_ && c->started_ && (c->frameCalls_ & call)) fn(*c);
    }
  }
  if (holes_ || !added_.empty()) Settle();
}

// A component is queued for Start each time it becomes live before it has started; one that
// is no longer live when its Start comes due is dropped, and queued again when it is enabled
// and active again. So components that stay disabled cost nothing frame after frame.
void Lifecycle::QueueStart(Component& component) {
  if (!component.started_) pendingStart_.emplace_back(&component);
}

void Lifecycle::RunStarts() {
  // Components woken during these Starts also start in this step.
  while (!pendingStart_.empty()) {
    // The swap keeps both buffers for reuse, and Starts that wake more components add to
    // pendingStart_, not to the batch being walked.
    std::swap(startBatch_, pendingStart_);
    pendingStart_.clear();
    std::erase_if(startBatch_, [](const Ref<Component>& r) { return !r; });
    // Creation sequences are unique, so std::sort (which needs no buffer) keeps the order stable.
    std::sort(startBatch_.begin(), startBatch_.end(), [](const Ref<Component>& ra, const Ref<Component>& rb) {
      return RunsBefore(ra->order_, ra->sequence_, rb->order_, rb->sequence_);
    });
    for (auto& r : startBatch_) {
      Component* c = r.Get();
      // Disabling and enabling a component before its Start queues it twice; started_ stops the
      // second entry.
      if (!c || c->started_ || c->destroying_ || !c->live_) continue;
      c->started_ = true;
      c->Start();
    }
    startBatch_.clear();
  }
}

void Lifecycle::RunFixedUpdate() {
  ForEachLive(Component::FRAME_FIXED_UPDATE, [](Component& c) { c.FixedUpdate(); });
}

void Lifecycle::RunUpdate() {
  ForEachLive(Component::FRAME_UPDATE, [](Component& c) { c.Update(); });
}

void Lifecycle::RunLateUpdate() {
  ForEachLive(Component::FRAME_LATE_UPDATE, [](Component& c) { c.LateUpdate(); });
}

void Lifecycle::BroadcastApplicationPause(bool paused) {
  {
    WalkGuard guard(walking_);
    for (std::size_t i = 0; i < list_.size(); ++i) {
      Component* c = list_[i];
      // Tests neither started_ nor frameCalls_, so a component still waiting for its Start is told
      // as well.
      if (c && c->live_) c->OnApplicationPause(paused);
    }
  }
  Settle();
}

void Lifecycle::DeliverTriggerEnter(GameObject& object, Collider& other, Component& otherComponent) {
  Ref<GameObject> self(&object);
  Ref<Component> otherRef(&otherComponent);
  // A snapshot per nesting depth, kept between calls so that a contact does not allocate.
  if (triggerDepth_ == triggerSnapshots_.size()) triggerSnapshots_.emplace_back();
  std::vector<Ref<Component>>& components = triggerSnapshots_[triggerDepth_++];
  struct Leave {
    std::size_t& depth;
    std::vector<Ref<Component>>& snapshot;
    ~Leave() {
      // Runs on early returns and exceptions too, leaving an empty snapshot for the next contact
      // at this depth.
      snapshot.clear();
      --depth;
    }
  } leave{triggerDepth_, components};
  for (const auto& c : object.components()) {
    // Tests awoken_, not live_, so disabled components receive trigger contacts as well.
    if (c->ReceivesCallbacks() && c->awoken_ && !c->destroying_) components.emplace_back(c.get());
  }
  for (auto& r : components) {
    // Any callback may destroy or deactivate either side, and delivery to the remaining components
    // then stops.
    if (!self || !self->activeInHierarchy() || !otherRef) return;
    if (Component* c = r.Get(); c && !c->destroying_) c->OnTriggerEnter(other);
  }
}

// ---- destruction -----------------------------------------------------------------------

void Lifecycle::DestroyLater(Object& object, double due) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) go->pendingDestroy_ = true;
  pendingDestroys_.push_back({Ref<Object>(&object), due});
}

void Lifecycle::RunPendingDestroys(double now) {
  // Destroys requested by OnDestroy callbacks in this step are carried out in it too.
  for (int round = 0; round < 64; ++round) {
    std::vector<Ref<Object>> due;
    std::erase_if(pendingDestroys_, [&](PendingDestroy& p) {
      if (!p.target) return true;
      if (p.due > now + TimeState::EPSILON) return false;
      // Collected first and destroyed afterwards, because OnDestroy may call DestroyLater, which
      // adds to the list being filtered here.
      due.push_back(p.target);
      return true;
    });
    if (due.empty()) return;
    for (auto& target : due) {
      // An earlier target may have taken this one with it, as a parent does its child.
      if (target) DestroyImmediate(*target);
    }
  }
}

void Lifecycle::DestroyImmediate(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    DestroyObject(*go);
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    TK_ASSERT(dynamic_cast<Transform*>(component) == nullptr, "a Transform cannot be destroyed on its own");
    DestroyComponent(*component);
  } else if (!foreignDestroyer_ || !foreignDestroyer_(object)) {
    TK_ASSERT(false, "only scene objects, components and data assets are destroyed through the engine");
  }
}

void Lifecycle::DestroyComponent(Component& component) {
  if (component.destroying_) return;
  // Set before the callbacks, so that a destroy requested from within them returns at the top.
  component.destroying_ = true;
  Ref<Component> self(&component);
  if (component.live_) Disable(component);
  if (component.awoken_ && self) component.OnDestroy();
  // A callback may have destroyed the owning object, and this component with it.
  if (!self) return;
  component.StopAllRoutines();
  Unregister(component);
  GameObject* owner = component.gameObject();
  auto& list = owner->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  // Frees the component, so nothing may touch it afterwards.
  if (it != list.end()) list.erase(it);
}

void Lifecycle::CollectPostOrder(GameObject& object, std::vector<Ref<GameObject>>& out) {
  // A parent A with children B and C gives B, C, A.
  for (const auto& child : object.children()) CollectPostOrder(*child, out);
  out.emplace_back(&object);
}

void Lifecycle::DestroyObject(GameObject& object) {
  if (object.destroying_) return;
  std::vector<Ref<GameObject>> order;
  CollectPostOrder(object, order);
  // The whole subtree is marked before any callback runs, so none can attach a component to it or
  // begin destroying part of it again.
  for (auto& o : order) o->destroying_ = true;
  Ref<GameObject> self(&object);

  // Children first; in each object, OnDisable (if it was live) then OnDestroy.
  for (auto& o : order) {
    if (!o) continue;
    std::vector<Ref<Component>> components;
    for (const auto& c : o->components()) components.emplace_back(c.get());
    for (auto& r : components) {
      Component* c = r.Get();
      if (!c || c->destroying_) continue;
      c->destroying_ = true;
      if (c->live_) Disable(*c);
      if (r && c->awoken_) c->OnDestroy();
      if (r) c->StopAllRoutines();
      if (r) Unregister(*c);
    }
  }
  // A callback may have destroyed an ancestor, which frees this object as well.
  if (!self) return;

  // Detach from the parent or the scene; releasing the owner frees the whole subtree.
  std::unique_ptr<GameObject> owned;
  if (GameObject* parent = object.parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
      // Ownership is moved out first, so the destructors run at the reset below, once the sibling
      // list is whole again.
      owned = std::move(*it);
      siblings.erase(it);
    }
  } else if (Scene* scene = object.scene_) {
    owned = scene->Detach(&object);
  }
  owned.reset();
}

}  // namespace platform
