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
// the next dispatch. A slot emptied during a dispatch keeps its handler until the
// outermost dispatch ends, and lists forgotten by Clear() during one are kept until then,
// so a running handler is never destroyed under its own feet.
//
// Storage: one list per event class, of slots that hold their invoker inline (no invoker
// is allocated on its own, none is called virtually); a dispatch checks each handler's
// liveness once and makes one indirect call. A subscription during a walk may grow the
// list and move its slots, also the one whose handler is running: the walk goes by index
// and reads nothing of a slot after its handler returns.
//
// Main thread only; no locks. The bus logs nothing. Each dispatch writes a `bus` line to
// the trace (class name and the event's fields) when a trace is being written.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/GameEvent.h"
#include "core/ParameterlessInvoker.h"
#include "core/SpecificInvoker.h"
#include "platform/base/Callback.h"
#include "platform/runtime/Trace.h"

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
    AddInvoker<T>(SpecificInvoker<T>(std::move(handler)));
  }
  template <class T>
  void AddEventListener(platform::Action handler) {
    AddInvoker<T>(ParameterlessInvoker(std::move(handler)));
  }

  // Empties the first slot of T holding an equal handler; nothing when there is none.
  template <class T>
  void RemoveEventListener(const platform::Callback<void(const T&)>& handler) {
    RemoveEvent<T, SpecificInvoker<T>>(handler);
  }
  template <class T>
  void RemoveEvent(const platform::Action& handler) {
    RemoveEvent<T, ParameterlessInvoker>(handler);
  }

  // Calls every handler of T in order; true when at least one was called.
  template <class T>
  bool Dispatch(const T& gameEvent) {
    static_assert(std::is_base_of_v<GameEvent, T>, "events derive from EventSystem::GameEvent");
    if (platform::TraceEvent::Wanted()) TraceDispatch(gameEvent);
    return Walk<std::remove_cv_t<T>>(gameEvent);
  }

  // Forgets every subscription of every event class.
  void Clear();

  // Slots in T's list, emptied ones included (0 when T has no list). For tests and tools.
  template <class T>
  std::size_t SlotCount() const {
    const SlotList<T>* list = Find<T>();
    return list ? list->slots.size() : 0;
  }
  // Dispatches running now (nesting depth), 0 when idle.
  int DispatchDepth() const { return dispatchingCounter; }

 private:
  // A small number per event class: the index of its slot list. It is handed out at the
  // class's first subscription, on any bus; until then it is 0, the index no list ever
  // takes, so a dispatch or removal reads it with one plain load and finds no list.
  using EventKey = std::size_t;
  static EventKey NextKey();  // 1, 2, 3, ...
  template <class T>
  static inline EventKey keyOf = 0;

  // The lists of every class side by side; compaction is the only thing done to all.
  struct SlotListBase {
    virtual ~SlotListBase() = default;
    virtual void Compact() = 0;  // removes the emptied slots, keeping the others' order
    bool inToRemove = false;
  };
  // A slot holds its invoker inline; an emptied slot holds an empty handler.
  template <class T>
  using Slot = std::variant<SpecificInvoker<T>, ParameterlessInvoker>;
  template <class T>
  static bool HasHandler(const Slot<T>& slot) {
    return std::visit([](const auto& invoker) { return static_cast<bool>(invoker.Handler); }, slot);
  }
  template <class T>
  struct SlotList final : SlotListBase {
    static_assert(Invoker<SpecificInvoker<T>, T> && Invoker<ParameterlessInvoker, T>);
    std::vector<Slot<T>> slots;
    // Handlers of slots emptied during a dispatch, kept until the outermost one ends.
    std::vector<Slot<T>> retired;
    void Compact() override {
      std::erase_if(slots, [](const Slot<T>& slot) { return !HasHandler(slot); });
      retired.clear();
    }
  };

  template <class T>
  SlotList<T>* Find() const {
    const EventKey key = keyOf<T>;
    return key < handlers.size() ? static_cast<SlotList<T>*>(handlers[key].get()) : nullptr;
  }

  template <class T, class InvokerType>
  void AddInvoker(InvokerType invoker) {
    if (keyOf<T> == 0) keyOf<T> = NextKey();
    const EventKey key = keyOf<T>;
    if (key >= handlers.size()) handlers.resize(key + 1);
    auto& list = handlers[key];
    if (!list) list = std::make_unique<SlotList<T>>();
    static_cast<SlotList<T>&>(*list).slots.emplace_back(std::move(invoker));
  }

  template <class T, class InvokerType>
  void RemoveEvent(const typename InvokerType::HandlerType& handler) {
    SlotList<T>* list = Find<T>();
    if (!list) return;
    for (std::size_t i = 0; i < list->slots.size(); ++i) {
      const auto* invoker = std::get_if<InvokerType>(&list->slots[i]);
      if (invoker && invoker->Handler && invoker->Target() == handler) {
        EmptySlot(*list, i);
        return;
      }
    }
  }

  // Off the dispatch's fast path, so that the walk stays small enough to inline.
  template <class T>
  [[gnu::noinline]] void EmptySlot(SlotList<T>& list, std::size_t index) {
    Slot<T>& slot = list.slots[index];
    if (HasHandler(slot)) {
      // Outside a dispatch no handler is running, so the handler can go at once; inside
      // one it may be the running handler, kept until the outermost dispatch ends.
      if (dispatchingCounter > 0) list.retired.push_back(std::move(slot));
      slot = ParameterlessInvoker();
    }
    if (!list.inToRemove) {
      list.inToRemove = true;
      toRemove.push_back(&list);
      cleanupPending = true;
    }
  }

  template <class T>
  bool Walk(const T& gameEvent) {
    // The depth is put back, not counted down, so that a dispatch reads and writes it once
    // each way: nested dispatches restore theirs before this one does.
    const int outer = dispatchingCounter;
    dispatchingCounter = outer + 1;
    struct Leave {
      GameEventSystem& bus;
      int outer;
      ~Leave() {
        bus.dispatchingCounter = outer;
        if (outer == 0 && bus.cleanupPending) bus.RemoveInvokers();
      }
    } leave{*this, outer};

    // The list object stays where it is for the whole walk, even if Clear() forgets it.
    SlotList<T>* list = Find<T>();
    if (!list) return false;
    bool called = false;
    // Slots appended during the walk are left to the next dispatch.
    const std::size_t count = list->slots.size();
    for (std::size_t i = 0; i < count; ++i) {
      // One liveness check: an emptied slot's handler is empty, a dead one's target gone.
      // Slots are only ever move-assigned (never throwing), so one of the two kinds is held.
      Slot<T>& slot = list->slots[i];
      bool ran;
      if (slot.index() == 0) {
        ran = std::get<0>(slot).Invoke(gameEvent);
      } else {
        if (slot.index() != 1) __builtin_unreachable();
        ran = std::get<1>(slot).Invoke(gameEvent);
      }
      if (ran) {
        called = true;
      } else {
        EmptySlot(*list, i);  // by index: the slot may have moved while its handler ran
      }
    }
    return called;
  }

  void RemoveInvokers();
  static void TraceDispatch(const GameEvent& gameEvent);

  // The map from event class to slot list, indexed by EventKey (null: no list yet).
  std::vector<std::unique_ptr<SlotListBase>> handlers;
  std::vector<SlotListBase*> toRemove;  // lists with emptied slots, each at most once
  int dispatchingCounter = 0;
  bool cleanupPending = false;  // toRemove or retiredLists holds something
  // Lists forgotten by Clear() during a dispatch, kept until the outermost one ends.
  std::vector<std::unique_ptr<SlotListBase>> retiredLists;
};

}  // namespace EventSystem
