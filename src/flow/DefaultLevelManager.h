#pragma once
// DefaultLevelManager: the component through which the game flow reaches the catalogue.
//
// Awake makes it Instance() (the last one created wins; never cleared; null once it is
// destroyed). It must live for the whole run: the flow calls it at every level load, so it
// sits on an object that persists across scene loads.

#include "flow/ILevelManager.h"
#include "flow/LevelDefinition.h"
#include "flow/LevelLoaderScriptable.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

class DefaultLevelManager : public platform::Component, public ILevelManager {
 public:
  static DefaultLevelManager* Instance();

  platform::Ref<LevelLoaderScriptable> levelLoaderScriptable;  // authored: the loader asset

  void Awake() override;

  // The definition that the loader asset gives for the level number, then a new
  // LevelLoadedEvent on the bus, every time. Without a loader asset (or with a loader that
  // has nothing to serve) it logs an error and returns null, and nothing is dispatched.
  // The pointer is valid until the catalogue's run-time copy is destroyed; do not keep it.
  LevelDefinition* LoadLevel(int levelIndex) override;
  // Dispatches LevelCompletedEvent, which moves the user progress on by one level.
  void CompleteLevel() override;

  static void Describe(platform::TypeDescription<DefaultLevelManager>& type) {
    type.Required("levelLoaderScriptable", &DefaultLevelManager::levelLoaderScriptable);
    // For scripts and tools: {"invoke":"DefaultLevelManager.CompleteLevel"}.
    type.Invokable<&DefaultLevelManager::CompleteLevel>("CompleteLevel");
  }
};
