#pragma once
// IGameEventSystemManager: whatever owns the game's event bus and hands it out.

#include "core/GameEventSystem.h"

class IGameEventSystemManager {
 public:
  virtual ~IGameEventSystemManager() = default;
  // The bus; it lives as long as its manager.
  virtual EventSystem::GameEventSystem& GameEventSystem() = 0;
};
