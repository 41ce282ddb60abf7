#pragma once
// ParameterlessInvoker: a slot holding a handler that takes no arguments; the event is ignored.

#include <utility>

#include "core/Invoker.h"
#include "platform/base/Callback.h"

namespace EventSystem {

class ParameterlessInvoker final : public Invoker {
 public:
  using HandlerType = platform::Action;

  explicit ParameterlessInvoker(HandlerType handler) : Handler(std::move(handler)) {}

  bool Invoke(const GameEvent& /*gameEvent*/) override {
    if (!Handler.IsAlive()) return false;
    Handler();
    return true;
  }
  bool IsAlive() const override { return Handler.IsAlive(); }
  const HandlerType& Target() const { return Handler; }

  HandlerType Handler;
};

}  // namespace EventSystem
