/*
 * Creates and destroys objects through the current engine, ignoring null objects.
 */
#include "platform/Objects.h"

#include <cmath>

#include "platform/Scene.h"

namespace platform {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  auto& lifecycle = Engine::Current().lifecycle();
  GameObject* root = nullptr;
  {
    // The inner block closes the build scope before the finished root is handed to the caller.
    Lifecycle::BuildScope build(lifecycle);
    root = GameObject::Create(prefab.name(), parent);
    prefab.Build(*root);
  }
  return root;
}

void Destroy(Object* object) {
  // Minus infinity is earlier than any clock time, so the object is due without delay.
  if (object) Engine::Current().lifecycle().DestroyLater(*object, -INFINITY);
}

void Destroy(Object* object, float seconds) {
  if (object) Engine::Current().lifecycle().DestroyLater(*object, Engine::Current().time().time + seconds);
}

void DestroyImmediate(Object* object) {
  if (object) Engine::Current().lifecycle().DestroyImmediate(*object);
}

void DontDestroyOnLoad(GameObject* object) {
  if (object) Engine::Current().scenes().DontDestroyOnLoad(*object);
}

}  // namespace platform
