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

 private:
  std::vector<Ref<T>> list_;  // in the order they were enabled
};

}  // namespace platform
