/*
 * Turns a level number into a definition by way of the loader asset, and announces loaded and
 * completed levels on the game event bus. It keeps no record of the current level; the caller
 * supplies the number each time.
 */
#include "flow/DefaultLevelManager.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/LevelCompletedEvent.h"
#include "core/LevelLoadedEvent.h"
#include "platform/base/Log.h"

namespace {
platform::Ref<DefaultLevelManager> instance;

// A missing bus is logged and otherwise ignored, so LoadLevel still returns its definition when
// nobody could be told about it.
template <class E>
void DispatchOnBus(const E& gameEvent) {
  if (!DefaultGameEventSystemManager::DispatchOnBus(gameEvent)) {
    platform::Log::Error("DefaultLevelManager: no event bus to announce {} on", gameEvent.ClassName());
  }
}
}  // namespace

DefaultLevelManager* DefaultLevelManager::Instance() { return instance.Get(); }

void DefaultLevelManager::Awake() { instance = this; }

LevelDefinition* DefaultLevelManager::LoadLevel(int levelIndex) {
  LevelLoaderScriptable* loaderAsset = levelLoaderScriptable.Get();
  if (!loaderAsset) {
    platform::Log::Error("DefaultLevelManager has no level loader asset; no level {} to load", levelIndex);
    return nullptr;
  }
  ILevelLoader* loader = loaderAsset->LevelLoader();
  LevelDefinition* definition = loader ? loader->Load(levelIndex) : nullptr;
  // Leaving before the dispatch keeps LoadedEvent listeners from hearing of a level that has no
  // definition.
  if (!definition) return nullptr;
  DispatchOnBus(EventSystem::LevelLoadedEvent{});
  return definition;
}

void DefaultLevelManager::CompleteLevel() { DispatchOnBus(EventSystem::LevelCompletedEvent{}); }
