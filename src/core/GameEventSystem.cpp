#include "core/GameEventSystem.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/runtime/Trace.h"

namespace EventSystem {

GameEventSystem::~GameEventSystem() {
  TK_ASSERT(dispatchingCounter == 0, "the event bus was destroyed by one of its own handlers");
}

GameEventSystem::EventKey GameEventSystem::NextKey() {
  static EventKey next = 0;
  return next++;
}

void GameEventSystem::AddInvoker(EventKey key, std::unique_ptr<Invoker> invoker) {
  if (key >= handlers.size()) handlers.resize(key + 1);
  auto& list = handlers[key];
  if (!list) list = std::make_unique<SlotList>();
  list->slots.push_back(std::move(invoker));
}

void GameEventSystem::EmptySlot(SlotList& list, std::size_t index) {
  // Outside a dispatch no handler is running, so the invoker can go at once.
  if (dispatchingCounter > 0) {
    retiredInvokers.push_back(std::move(list.slots[index]));
  } else {
    list.slots[index].reset();
  }
  if (!list.inToRemove) {
    list.inToRemove = true;
    toRemove.push_back(&list);
  }
}

bool GameEventSystem::Walk(EventKey key, const GameEvent& gameEvent) {
  ++dispatchingCounter;
  struct Leave {
    GameEventSystem& bus;
    ~Leave() {
      if (--bus.dispatchingCounter == 0 && bus.CleanupPending()) bus.RemoveInvokers();
    }
  } leave{*this};

  SlotList* found = Find(key);
  if (!found) return false;
  // The list object stays where it is for the whole walk, even if Clear() forgets it.
  SlotList& list = *found;
  bool called = false;
  // Slots appended during the walk are left to the next dispatch.
  const std::size_t count = list.slots.size();
  for (std::size_t i = 0; i < count; ++i) {
    Invoker* invoker = list.slots[i].get();
    if (!invoker) continue;
    if (invoker->Invoke(gameEvent)) {
      called = true;
    } else {
      EmptySlot(list, i);  // its target is gone
    }
  }
  return called;
}

void GameEventSystem::RemoveInvokers() {
  for (SlotList* list : toRemove) {
    std::erase(list->slots, nullptr);
    list->inToRemove = false;
  }
  toRemove.clear();
  retiredInvokers.clear();
  retiredLists.clear();
}

void GameEventSystem::Clear() {
  if (dispatchingCounter > 0) {
    for (auto& list : handlers) {
      if (list) retiredLists.push_back(std::move(list));
    }
  } else {
    toRemove.clear();  // every list it names is about to go
  }
  handlers.clear();
}

void GameEventSystem::TraceDispatch(const GameEvent& gameEvent) {
  if (!platform::TraceEvent::Wanted()) return;
  platform::TraceEvent line("bus");
  line.String("class", gameEvent.ClassName());
  gameEvent.TraceFields(line);
}

}  // namespace EventSystem
