#pragma once
// ObjectPool<T>: a first-in-first-out pool of idle instances, driven by three callbacks.
//
// Get hands out the oldest idle instance, or a new one from CreateInstance when none is
// idle, then calls GetInstance on it (when set). Release calls ReleaseInstance on the
// instance and queues it. The pool neither owns nor tracks the instances it hands out: it
// only holds the idle ones, and it does not notice an instance released twice (it is then
// handed out twice).

#include <deque>
#include <functional>
#include <utility>

namespace FxsManagerSystem {

template <class T>
class ObjectPool {
 public:
  ObjectPool(std::function<T()> create, std::function<void(T)> get, std::function<void(T)> release)
      : CreateInstance(std::move(create)), GetInstance(std::move(get)), ReleaseInstance(std::move(release)) {}

  T Get() {
    T instance{};
    if (!queue.empty()) {
      instance = std::move(queue.front());
      queue.pop_front();
    } else {
      instance = CreateInstance();
    }
    if (GetInstance) GetInstance(instance);
    return instance;
  }

  void Release(T instance) {
    if (ReleaseInstance) ReleaseInstance(instance);
    queue.push_back(std::move(instance));
  }

  // Calls disposeAction on every idle instance, oldest first, then empties the queue.
  // Instances handed out and not given back are untouched.
  void Dispose(const std::function<void(T)>& disposeAction) {
    for (auto& instance : queue) {
      if (disposeAction) disposeAction(instance);
    }
    queue.clear();
  }

  std::deque<T> queue;                     // idle instances, oldest first
  std::function<T()> CreateInstance;       // called when the queue is empty
  std::function<void(T)> GetInstance;      // called on every instance handed out; may be empty
  std::function<void(T)> ReleaseInstance;  // called on every instance given back
};

}  // namespace FxsManagerSystem
