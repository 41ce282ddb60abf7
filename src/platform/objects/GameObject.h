#pragma once
// GameObject: a named node of a scene, with a Transform and components.
//
// Ownership: a scene owns its root objects, an object owns its children and components;
// nothing else owns them. Create objects with GameObject::Create (or Instantiate), end them
// with Destroy / DestroyImmediate (platform/Objects.h). Keep a Ref<GameObject>, not a
// pointer, past the current call.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/DynamicCast.h"
#include "platform/objects/Object.h"

namespace platform {

class Component;
class Transform;
class Scene;
class Lifecycle;
class SceneManager;

class GameObject final : public Object {
 public:
  // A new active object: a child of parent, or a root of the active scene when parent is null.
  static GameObject* Create(std::string name, Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating runs Awake (first time) and OnEnable on the components that become active,
  // in this object and its active children; deactivating runs OnDisable and stops routines.
  void SetActive(bool active);

  // Layer index; see LayerMask for names. Default 0, "Default".
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // A component of type T made with args. A T derived from Transform replaces the
  // transform (keeping pose and hierarchy) instead of adding a second one.
  template <class T, class... Args>
  T* AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  // This object and its descendants in hierarchy order (depth first, children in order).
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  GameObject* parent() const { return parent_; }

 private:
  friend class Transform;
  friend class Lifecycle;
  friend class SceneManager;
  friend class Scene;

  explicit GameObject(std::string name);
  Component* AttachComponent(std::unique_ptr<Component> component);
  Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);
  // Recomputes activeInHierarchy for this subtree after a change of activeSelf or parent.
  void UpdateActiveInHierarchy();
  void SetScene(Scene* scene);

  std::vector<std::unique_ptr<Component>> components_;  // components_[0] is the transform
  std::vector<std::unique_ptr<GameObject>> children_;
  Transform* transform_ = nullptr;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool pendingDestroy_ = false;
};

}  // namespace platform

#include "platform/objects/Component.h"
#include "platform/objects/Transform.h"

namespace platform {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  if constexpr (std::is_base_of_v<Transform, T>) {
    return static_cast<T*>(ReplaceTransform(std::make_unique<T>(std::forward<Args>(args)...)));
  } else {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->frameCalls_ = Component::FrameCallsOf<T>();
    return static_cast<T*>(AttachComponent(std::move(component)));
  }
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (auto* found = DynamicCast<T>(c.get())) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> result;
  for (const auto& c : components_) {
    if (auto* found = DynamicCast<T>(c.get())) result.push_back(found);
  }
  return result;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> result;
  if (!includeInactive && !activeInHierarchy_) return result;
  for (const auto& c : components_) {
    if (auto* found = DynamicCast<T>(c.get())) result.push_back(found);
  }
  for (const auto& child : children_) {
    auto more = child->GetComponentsInChildren<T>(includeInactive);
    result.insert(result.end(), more.begin(), more.end());
  }
  return result;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (auto* found = GetComponent<T>()) return found;
  for (const auto& child : children_) {
    if (auto* found = child->GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->parent_) {
    if (auto* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

}  // namespace platform
