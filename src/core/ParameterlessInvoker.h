#pragma once
// ParameterlessInvoker: a slot holding a handler that takes no arguments; the event is ignored.

#include <utility>

#include "core/Invoker.h"
#include "platform/base/Callback.h"

namespace EventSystem {

class ParameterlessInvoker final {
 public:
  using HandlerType = platform::Action;

  ParameterlessInvoker() = default;
  explicit ParameterlessInvoker(HandlerType handler) : Handler(std::move(handler)) {}

  template <class T>
  bool Invoke(const T& /*gameEvent*/) {
    return Handler.TryInvoke();
  }
  bool IsAlive() const { return Handler.IsAlive(); }
  const HandlerType& Target() const { return Handler; }

  HandlerType Handler;
};

}  // namespace EventSystem
