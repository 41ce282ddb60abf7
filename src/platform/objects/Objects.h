#pragma once
// The object functions of the engine: make, destroy, find and keep scene objects.

#include <vector>

#include "platform/objects/GameObject.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/SceneManager.h"

namespace platform {

class Object;
class Transform;

// Builds a new hierarchy from the prefab under parent (null: a root of the active scene),
// then runs Awake and OnEnable for the active objects in it before returning.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);

// The component of type T on the new instance's root (null if it has none).
template <class T>
T* Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
  GameObject* root = Instantiate(prefab, parent);
  return root ? root->GetComponent<T>() : nullptr;
}

// At the end of this frame (step 10), or after `seconds` of game time.
void Destroy(Object* object);
void Destroy(Object* object, float seconds);
// At once: callbacks run and memory is freed before the call returns.
void DestroyImmediate(Object* object);

// Moves the object's root into the persistent scene, which single-mode loads keep.
void DontDestroyOnLoad(GameObject* object);

// Every object of the loaded scenes and the persistent scene, in hierarchy order. The
// scenes and their roots are walked by index, so the walk allocates nothing (the renderer
// walks several times a frame) and a root that fn adds is visited too, at the end.
template <class Fn>
void ForEachGameObject(Fn&& fn) {
  struct Walk {
    static void Visit(GameObject& o, Fn& f) {
      f(o);
      for (const auto& child : o.children()) Visit(*child, f);
    }
  };
  const SceneManager& scenes = SceneManager::Current();
  for (int s = 0; s < scenes.sceneCount(); ++s) {
    const Scene* scene = scenes.sceneAt(s);
    for (int r = 0; r < scene->rootCount(); ++r) Walk::Visit(*scene->rootAt(r), fn);
  }
}

// The first component of type T on an active object, in hierarchy order.
template <class T>
T* FindObjectOfType() {
  T* found = nullptr;
  ForEachGameObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    found = o.GetComponent<T>();
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
  std::vector<T*> found;
  ForEachGameObject([&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (T* c : o.GetComponents<T>()) found.push_back(c);
  });
  return found;
}

}  // namespace platform
