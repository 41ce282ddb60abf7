/*
 * Keeps a file-local reference to the manager that woke last, which Instance() hands out.
 */
#include "core/DefaultGameEventSystemManager.h"

#include "platform/objects/Ref.h"

namespace {
platform::Ref<DefaultGameEventSystemManager> instance;
}  // namespace

DefaultGameEventSystemManager* DefaultGameEventSystemManager::Instance() { return instance.Get(); }

void DefaultGameEventSystemManager::Awake() { instance = this; }
