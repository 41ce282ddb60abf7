#pragma once
// DefaultGameEventSystemManager: the component that owns the bus for the whole run.
//
// The bus is created with the component object, before Awake, and never replaced. Awake
// makes this manager Instance() (the last one created wins; Instance is never cleared, and
// reads null once its manager is destroyed). Callers reach the bus through
// Instance()->GameEventSystem() at each use and keep no reference to it.
//
//   DefaultGameEventSystemManager::Instance()->GameEventSystem().Dispatch(ForceReloadLevelEvent{});

#include "core/GameEventSystem.h"
#include "core/IGameEventSystemManager.h"
#include "platform/objects/Component.h"

class DefaultGameEventSystemManager : public platform::Component, public IGameEventSystemManager {
 public:
  static DefaultGameEventSystemManager* Instance();
  // Dispatches gameEvent on the run's bus; false, doing nothing, when no manager lives.
  template <class E>
  static bool DispatchOnBus(const E& gameEvent) {
    DefaultGameEventSystemManager* manager = Instance();
    if (!manager) return false;
    manager->GameEventSystem().Dispatch(gameEvent);
    return true;
  }

  EventSystem::GameEventSystem& GameEventSystem() override { return gameEventSystem_; }

  void Awake() override;

 private:
  EventSystem::GameEventSystem gameEventSystem_;
};
