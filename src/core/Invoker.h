#pragma once
// Invoker: what one subscription slot of the bus holds, a handler behind a common call.
//
// Two kinds exist: SpecificInvoker<T> (a handler taking the event) and
// ParameterlessInvoker (a handler taking nothing). Each keeps its handler as the public
// field `Handler`, which the bus compares with a freshly made handler to find a
// subscription again on removal.

namespace EventSystem {

class GameEvent;

class Invoker {
 public:
  virtual ~Invoker() = default;

  // Calls the handler; false, calling nothing, when the handler's target object has been
  // destroyed. The bus passes only events of the class the slot was subscribed for.
  virtual bool Invoke(const GameEvent& gameEvent) = 0;
  // False once the handler's target object has been destroyed; such a slot is skipped.
  virtual bool IsAlive() const = 0;
};

}  // namespace EventSystem
