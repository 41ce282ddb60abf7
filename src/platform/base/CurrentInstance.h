#pragma once
// CurrentInstance<T>: the one running instance of an engine subsystem.
//
// The engine owns its subsystems and makes each current while it runs (SetCurrent), then
// clears them. A subsystem's static facade and the subsystems above it reach it through
// T::Current(), never through the engine, so that every layer depends only on the layers
// below it. Main thread only.
//
//   class TweenRunner : public CurrentInstance<TweenRunner> { ... };
//   TweenRunner::Current().Add(core);

#include "platform/base/Assert.h"

namespace platform {

template <class T>
class CurrentInstance {
 public:
  static T& Current() {
    TK_ASSERT(current_ != nullptr, "no Engine is running");
    return *current_;
  }
  static bool HasCurrent() { return current_ != nullptr; }
  // Null clears it. Set by the engine that owns the instance.
  static void SetCurrent(T* instance) { current_ = instance; }

 protected:
  CurrentInstance() = default;
  ~CurrentInstance() = default;

 private:
  static inline T* current_ = nullptr;
};

}  // namespace platform
