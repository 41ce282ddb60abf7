#include "gameplay/GameplayEvents.h"

#include <memory>

#include "platform/runtime/Runtime.h"

namespace {
// Owned by the engine's run, so two engines never share a hub.
struct GameplayEventsSlot {
  std::unique_ptr<GameplayEvents> owned;
};
std::unique_ptr<GameplayEvents>& Owned() {
  return platform::Runtime::Current().services().Get<GameplayEventsSlot>().owned;
}
}  // namespace

GameplayEvents& GameplayEvents::Create() {
  // Event::Raise holds its own copy of the list, so freeing a hub inside one of its raises
  // is safe; the raise finishes on the old list.
  Owned().reset(new GameplayEvents());
  return *Owned();
}

GameplayEvents* GameplayEvents::instance() { return platform::Runtime::HasCurrent() ? Owned().get() : nullptr; }
