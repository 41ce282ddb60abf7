#pragma once
// EnabledComponents<T>: the components of one type that are enabled in an active object,
// kept by this run as they are enabled and disabled.
//
// For lookups that run every frame (the light, the volume, the main camera): with none or
// one of the type in the scenes, which is the usual case, the answer needs no walk of the
// scene. T calls Add from OnEnable and Remove from OnDisable; the list lives in the run
// (RunServices), so two engines never share it. Main thread only.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/objects/Objects.h"
#include "platform/objects/Ref.h"
#include "platform/runtime/Runtime.h"

namespace platform {

template <class T>
class EnabledComponents {
 public:
  static EnabledComponents& OfRun() { return Runtime::Current().services().Get<EnabledComponents>(); }

  static void Add(T& component) { OfRun().list_.emplace_back(&component); }
  static void Remove(T& component) {
    if (!Runtime::HasCurrent()) return;
    auto& list = OfRun().list_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Ref<T>& r) { return !r || r.Get() == &component; }),
               list.end());
  }

  std::size_t size() const { return list_.size(); }
  // The one enabled component when there is exactly one, else null.
  T* Only() const { return list_.size() == 1 ? list_.front().Get() : nullptr; }

  // The first enabled component in hierarchy order: with none or one, without a walk.
  static T* First() {
    const EnabledComponents& enabled = OfRun();
    if (enabled.size() <= 1) return enabled.Only();
    T* found = nullptr;
    InHierarchyOrder([&](T& c) {
      found = &c;
      return true;
    });
    return found;
  }

  // Walks the scenes for the enabled components of T in active objects, in hierarchy order,
  // until visit(T&) returns true. No list is made: lookups run it every frame when several
  // are enabled.
  template <class Visit>
  static void InHierarchyOrder(Visit&& visit) {
    bool done = false;
    ForEachGameObject([&](GameObject& o) {
      if (done || !o.activeInHierarchy()) return;
      for (const auto& component : o.components()) {
        auto* c = dynamic_cast<T*>(component.get());
        if (c && c->isActiveAndEnabled() && visit(*c)) {
          done = true;
          return;
        }
      }
    });
  }

 private:
  std::vector<Ref<T>> list_;  // in the order they were enabled
};

}  // namespace platform
