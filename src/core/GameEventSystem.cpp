/*
 * Holds the bus code that needs no event type: key numbering, deferred cleanup and tracing. Walk
 * calls RemoveInvokers only as the outermost dispatch ends, when no list is being walked.
 */
#include "core/GameEventSystem.h"

#include "platform/base/Assert.h"
#include "platform/runtime/Trace.h"

namespace EventSystem {

GameEventSystem::~GameEventSystem() {
  TK_ASSERT(dispatchingCounter == 0, "the event bus was destroyed by one of its own handlers");
}

GameEventSystem::EventKey GameEventSystem::NextKey() {
  static EventKey next = 0;
  return ++next;
}

void GameEventSystem::RemoveInvokers() {
  // Must run before retiredLists is cleared, as toRemove may point at lists owned there.
  for (SlotListBase* list : toRemove) {
    list->Compact();
    list->inToRemove = false;
  }
  toRemove.clear();
  retiredLists.clear();
  cleanupPending = false;
}

void GameEventSystem::Clear() {
  if (dispatchingCounter > 0) {
    for (auto& list : handlers) {
      // Moving the pointer leaves the list at its address, so a running Walk can go on.
      if (list) retiredLists.push_back(std::move(list));
    }
    cleanupPending = !toRemove.empty() || !retiredLists.empty();
  } else {
    toRemove.clear();  // every list it names is about to go
    cleanupPending = false;
  }
  handlers.clear();
}

void GameEventSystem::TraceDispatch(const GameEvent& gameEvent) {
  platform::TraceEvent line("bus");
  line.String("class", gameEvent.ClassName());
  gameEvent.TraceFields(line);
}

}  // namespace EventSystem
