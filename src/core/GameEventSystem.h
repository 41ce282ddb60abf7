#pragma once
// GameEventSystem: the game's synchronous event bus, keyed by event class.
//
//   bus.AddEventListener<LevelCompletedEvent>(Bind<&DefaultUserManager::LevelCompletedEventHandler>(this));
//   bus.Dispatch(LevelCompletedEvent{});
//
// Handlers are subscribed per event class T (the type argument, never the run-time class
// of an event object) and called synchronously, in subscription order, by Dispatch<T>.
// Two handlers are equal when they call the same method of the same object, so a freshly
// made handler removes an earlier subscription. A handler taking the event never equals a
// parameterless one. Handlers bound to a destroyed object are skipped and dropped.
//
// Iteration: a dispatch walks T's slot list in place, without copying it. Removing a
// handler only empties its slot, and the emptied slots of every list are compacted when
// the outermost dispatch ends (also when a handler throws: the failure propagates to the
// caller of Dispatch, the handlers after it are not called, and the nesting depth is put
// back). So a handler removed while a dispatch runs is skipped if the walk has not reached
// it yet. A handler subscribed while a dispatch of its own class runs is first called by
// the next dispatch. Invokers removed during a dispatch, and lists forgotten by Clear()
// during one, are kept until the outermost dispatch ends, so a running handler is never
// destroyed under its own feet.
//
// Main thread only; no locks. The bus logs nothing. Each dispatch writes a `bus` line to
// the trace (class name and the event's fields) when a trace is being written.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/GameEvent.h"
#include "core/ParameterlessInvoker.h"
#include "core/SpecificInvoker.h"
#include "platform/base/Callback.h"

namespace EventSystem {

class GameEventSystem {
 public:
  GameEventSystem() = default;
  // Must not be destroyed from inside one of its own dispatches (asserted).
  ~GameEventSystem();
  GameEventSystem(const GameEventSystem&) = delete;
  GameEventSystem& operator=(const GameEventSystem&) = delete;

  // Appends a slot for T; no duplicate check (the same handler twice is called twice).
  template <class T>
  void AddEventListener(platform::Callback<void(const T&)> handler) {
    AddInvoker(KeyOf<T>(), std::make_unique<SpecificInvoker<T>>(std::move(handler)));
  }
  template <class T>
  void AddEventListener(platform::Action handler) {
    AddInvoker(KeyOf<T>(), std::make_unique<ParameterlessInvoker>(std::move(handler)));
  }

  // Empties the first slot of T holding an equal handler; nothing when there is none.
  template <class T>
  void RemoveEventListener(const platform::Callback<void(const T&)>& handler) {
    RemoveEvent<SpecificInvoker<T>>(KeyOf<T>(), handler);
  }
  template <class T>
  void RemoveEvent(const platform::Action& handler) {
    RemoveEvent<ParameterlessInvoker>(KeyOf<T>(), handler);
  }

  // Calls every handler of T in order; true when at least one was called.
  template <class T>
  bool Dispatch(const T& gameEvent) {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from EventSystem::GameEvent");
    TraceDispatch(gameEvent);
    return Walk(KeyOf<std::remove_cv_t<T>>(), gameEvent);
  }

  // Forgets every subscription of every event class.
  void Clear();

  // Slots in T's list, emptied ones included (0 when T has no list). For tests and tools.
  template <class T>
  std::size_t SlotCount() const {
    const SlotList* list = Find(KeyOf<T>());
    return list ? list->slots.size() : 0;
  }
  // Dispatches running now (nesting depth), 0 when idle.
  int DispatchDepth() const { return dispatchingCounter; }

 private:
  // A small number per event class, handed out on first use: the index of its slot list.
  using EventKey = std::size_t;
  static EventKey NextKey();
  template <class T>
  static EventKey KeyOf() {
    static const EventKey key = NextKey();
    return key;
  }

  struct SlotList {
    std::vector<std::unique_ptr<Invoker>> slots;  // null: an emptied slot
    bool inToRemove = false;
  };

  SlotList* Find(EventKey key) const { return key < handlers.size() ? handlers[key].get() : nullptr; }
  void AddInvoker(EventKey key, std::unique_ptr<Invoker> invoker);
  template <class InvokerType>
  void RemoveEvent(EventKey key, const typename InvokerType::HandlerType& handler) {
    SlotList* found = Find(key);
    if (!found) return;
    SlotList& list = *found;
    for (std::size_t i = 0; i < list.slots.size(); ++i) {
      const auto* invoker = dynamic_cast<const InvokerType*>(list.slots[i].get());
      if (invoker && invoker->Target() == handler) {
        EmptySlot(list, i);
        return;
      }
    }
  }
  void EmptySlot(SlotList& list, std::size_t index);
  bool Walk(EventKey key, const GameEvent& gameEvent);
  void RemoveInvokers();
  bool CleanupPending() const { return !toRemove.empty() || !retiredInvokers.empty() || !retiredLists.empty(); }
  static void TraceDispatch(const GameEvent& gameEvent);

  // The map from event class to slot list, indexed by EventKey (null: no list yet).
  std::vector<std::unique_ptr<SlotList>> handlers;
  std::vector<SlotList*> toRemove;  // lists with emptied slots, each at most once
  int dispatchingCounter = 0;
  // Kept alive until the outermost dispatch ends (see the iteration note above).
  std::vector<std::unique_ptr<Invoker>> retiredInvokers;
  std::vector<std::unique_ptr<SlotList>> retiredLists;
};

}  // namespace EventSystem
