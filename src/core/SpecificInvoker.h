#pragma once
// SpecificInvoker<T>: a slot holding a handler that takes the event, as a const T&.

#include <utility>

#include "core/Invoker.h"
#include "platform/base/Callback.h"

namespace EventSystem {

template <class T>
class SpecificInvoker final {
 public:
  using HandlerType = platform::Callback<void(const T&)>;

  explicit SpecificInvoker(HandlerType handler) : Handler(std::move(handler)) {}

  // The slot's key is T, so the event is a T: the type says so and no conversion can fail.
  bool Invoke(const T& gameEvent) { return Handler.TryInvoke(gameEvent); }
  bool IsAlive() const { return Handler.IsAlive(); }
  const HandlerType& Target() const { return Handler; }

  HandlerType Handler;
};

}  // namespace EventSystem
