/*
 * Forwards to the current Lifecycle or SceneManager, ignoring null objects; Instantiate also
 * builds the hierarchy itself, logging failures and returning null.
 */
#include "platform/objects/Objects.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/objects/AssetError.h"
#include "platform/objects/Lifecycle.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneManager.h"
#include "platform/runtime/Runtime.h"

namespace platform {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  if (!prefab.IsValid()) {
    Log::Error("Instantiate: the prefab is empty (a missing reference in data?)");
    return nullptr;
  }
  auto& lifecycle = Lifecycle::Current();
  GameObject* root = nullptr;
  {
    // Closes before the return, so the callbacks have run by then unless an outer scope is still
    // open.
    Lifecycle::BuildScope build(lifecycle);
    root = GameObject::Create(prefab.name(), parent);
    try {
      prefab.Build(*root);
    } catch (const AssetError& e) {
      // A data file that does not load: nothing of it stays, and nothing woke.
      Log::Error("{}", e.what());
      // Done inside the scope, before the held-back batch wakes.
      lifecycle.DestroyImmediate(*root);
      root = nullptr;
    }
  }
  return root;
}

void Destroy(Object* object) {
  // Minus infinity is due at any game time, so the next RunPendingDestroys takes it.
  if (object) Lifecycle::Current().DestroyLater(*object, -INFINITY);
}

void Destroy(Object* object, float seconds) {
  // At time 12, 3 seconds give a due time of 15.
  if (object) Lifecycle::Current().DestroyLater(*object, Runtime::Current().time().time + seconds);
}

void DestroyImmediate(Object* object) {
  if (object) Lifecycle::Current().DestroyImmediate(*object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) SceneManager::Current().DontDestroyOnLoad(*object);
}

}  // namespace platform
