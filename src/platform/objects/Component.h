#pragma once
// Component: the base of everything attached to a GameObject.
//
// A component is owned by its GameObject and created only through AddComponent (or by a
// Prefab or a scene file, which use AddComponent too). The engine calls the lifecycle
// callbacks below at the moments the frame order fixes (see docs/architecture.md):
//   Awake       once, when the component first comes into an active object
//   OnEnable    each time it becomes enabled and active; OnDisable when that ends
//   Start       before the first frame in which it is enabled (step 3 of the frame)
//   Update, FixedUpdate, LateUpdate     per frame / per fixed step / after all Updates
//   OnTriggerEnter(other)               when an overlap with a trigger begins
//   OnApplicationPause(paused)          when the application is paused or resumed
//   OnDestroy   once, when it is destroyed (after OnDisable if it was enabled)
// ExecutionOrder() sorts the calls of each kind (lower first, ties in creation order).

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/objects/Object.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineHandle.h"
#include "platform/routines/RoutineOwner.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class Lifecycle;

class Component : public Object, public RoutineOwner {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;

  // Whether the per-frame callbacks run; routines go on while disabled. Default true.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy, with OnEnable delivered.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;

  // Routines (see Routine.h). StartRoutine runs the routine's first step at once; the rest
  // follow at the frame steps: after Update for next-frame and seconds waits, at the end of
  // the frame for end-of-frame waits. They stop for good when this object is deactivated
  // or destroyed, or this component is destroyed; disabling the component does not stop
  // them. On an object that is inactive (or being destroyed) nothing starts: the error is
  // logged and the null handle returned.
  RoutineHandle StartRoutine(Routine routine);
  // Stops one routine of this component; handles of other components' routines are ignored.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Lower runs earlier. Read once, when the component first wakes.
  virtual int ExecutionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  // Transforms are components without callbacks; they are never registered for frames.
  virtual bool ReceivesCallbacks() const { return true; }
  detail::LifeBlock* routineOwnerLife() const final { return lifeBlock(); }

 private:
  friend class GameObject;
  friend class Lifecycle;

  GameObject* gameObject_ = nullptr;
  std::uint64_t sequence_;  // creation order: ties of equal execution order
  int order_ = 0;           // ExecutionOrder(), cached at Awake
  int slot_ = -1;           // index in the lifecycle's frame list, -1 when not there
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // OnEnable delivered, OnDisable not yet
  bool started_ = false;
  bool destroying_ = false;
  // Which of Update, FixedUpdate and LateUpdate the component's type overrides, found by
  // AddComponent<T> (FrameCallsOf); the frame walks skip the calls that would do nothing.
  // All three until known.
  std::uint8_t frameCalls_ = FRAME_UPDATE | FRAME_FIXED_UPDATE | FRAME_LATE_UPDATE;

 public:
  static constexpr std::uint8_t FRAME_UPDATE = 1, FRAME_FIXED_UPDATE = 2, FRAME_LATE_UPDATE = 4;

  // The frame calls T overrides. A member T declares but does not let others see counts as
  // overridden.
  template <class T>
  static constexpr std::uint8_t FrameCallsOf() {
    using Empty = void (Component::*)();
    std::uint8_t calls = 0;
    if constexpr (!requires { &T::Update; }) {
      calls |= FRAME_UPDATE;
    } else if constexpr (!std::is_same_v<decltype(&T::Update), Empty>) {
      calls |= FRAME_UPDATE;
    }
    if constexpr (!requires { &T::FixedUpdate; }) {
      calls |= FRAME_FIXED_UPDATE;
    } else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Empty>) {
      calls |= FRAME_FIXED_UPDATE;
    }
    if constexpr (!requires { &T::LateUpdate; }) {
      calls |= FRAME_LATE_UPDATE;
    } else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Empty>) {
      calls |= FRAME_LATE_UPDATE;
    }
    return calls;
  }
};

}  // namespace platform

#include "platform/objects/GameObject.h"

namespace platform {
template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
}  // namespace platform
