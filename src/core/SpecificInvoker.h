#pragma once
// SpecificInvoker<T>: a slot holding a handler that takes the event, as a const T&.

#include <utility>

#include "core/Invoker.h"
#include "platform/base/Callback.h"

namespace EventSystem {

template <class T>
class SpecificInvoker final : public Invoker {
 public:
  using HandlerType = platform::Callback<void(const T&)>;

  explicit SpecificInvoker(HandlerType handler) : Handler(std::move(handler)) {}

  // The slot's key is T, so the event is a T; the conversion cannot fail.
  bool Invoke(const GameEvent& gameEvent) override {
    if (!Handler.IsAlive()) return false;
    Handler(static_cast<const T&>(gameEvent));
    return true;
  }
  bool IsAlive() const override { return Handler.IsAlive(); }
  const HandlerType& Target() const { return Handler; }

  HandlerType Handler;
};

}  // namespace EventSystem
