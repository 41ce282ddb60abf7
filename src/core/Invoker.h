#pragma once
// Invoker: what one subscription slot of the bus holds, a handler behind a common call.
//
// Two kinds exist: SpecificInvoker<T> (a handler taking the event) and
// ParameterlessInvoker (a handler taking nothing). Each keeps its handler as the public
// field `Handler`, which the bus compares with a freshly made handler to find a
// subscription again on removal (`Target`).
//
// The interface is a concept rather than a virtual base: the bus stores invokers inline in
// its slot lists, one list per event class, so a dispatch calls the handler directly, with
// one liveness check and one indirect call, and no invoker is allocated on its own.

#include <concepts>

namespace EventSystem {

template <class I, class T>
concept Invoker = requires(I& invoker, const I& constInvoker, const T& gameEvent) {
  // Calls the handler; false, calling nothing, when the handler's target object has been
  // destroyed. The bus passes only events of the class T the slot was subscribed for.
  { invoker.Invoke(gameEvent) } -> std::same_as<bool>;
  // False once the handler's target object has been destroyed; such a slot is skipped.
  { constInvoker.IsAlive() } -> std::same_as<bool>;
  constInvoker.Target();
};

}  // namespace EventSystem
