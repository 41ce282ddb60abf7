#include "gameplay/GameplayEvents.h"

#include <memory>

namespace {
std::unique_ptr<GameplayEvents>& Owned() {
  static std::unique_ptr<GameplayEvents> owned;
  return owned;
}
}  // namespace

GameplayEvents& GameplayEvents::Create() {
  // Event::Raise holds its own copy of the list, so freeing a hub inside one of its raises
  // is safe; the raise finishes on the old list.
  Owned().reset(new GameplayEvents());
  return *Owned();
}

GameplayEvents* GameplayEvents::instance() { return Owned().get(); }
