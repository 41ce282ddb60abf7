/*
 * Builds the object tree and keeps each object's cached scene and active state in step with it. A
 * new object is linked to its parent or to the active scene before anyone sees it. Changes that
 * can wake or disable components are made in the tree first and then reported to the Lifecycle,
 * which runs the callbacks.
 */
#include "platform/objects/GameObject.h"

#include <algorithm>

#include "platform/base/Assert.h"
#include "platform/objects/Lifecycle.h"
#include "platform/objects/Scene.h"
#include "platform/objects/SceneManager.h"

namespace platform {

GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform->gameObject_ = this;
  transform_ = transform.get();
  // Pushed first and directly, so index 0 is the transform, which ReplaceTransform relies on.
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition, the transform last.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
  GameObject* object = owned.get();
  if (parent) {
    GameObject* p = parent->gameObject();
    object->parent_ = p;
    object->scene_ = p->scene_;
    // A new object's own flag is true, so the parent's state alone decides.
    object->activeInHierarchy_ = p->activeInHierarchy_;
    p->children_.push_back(std::move(owned));
  } else {
    Scene& scene = SceneManager::Current().activeScene();
    object->scene_ = &scene;
    scene.Adopt(std::move(owned));
  }
  return object;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool before = activeInHierarchy_;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
  // Under an inactive parent only activeSelf changes: the hierarchy state is false before and
  // after, so no callback is due.
  if (before == activeInHierarchy_) return;
  auto& lifecycle = Lifecycle::Current();
  if (activeInHierarchy_) {
    lifecycle.BecameActive(*this);
  } else {
    lifecycle.BecameInactive(*this);
  }
}

void GameObject::UpdateActiveInHierarchy() {
  // Runs from the top down, since each child reads its parent's freshly computed flag.
  activeInHierarchy_ = activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  for (const auto& child : children_) child->UpdateActiveInHierarchy();
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (const auto& child : children_) child->SetScene(scene);
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> component) {
  TK_ASSERT(!destroying_, "a component cannot be added to an object being destroyed");
  Component* c = component.get();
  c->gameObject_ = this;
  components_.push_back(std::move(component));
  // Comes after linking and storing, because it may run Awake at once, and Awake may use
  // gameObject() or look up components.
  Lifecycle::Current().ComponentAdded(*c);
  return c;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
  Transform* old = transform_;
  replacement->gameObject_ = this;
  replacement->localPosition_ = old->localPosition_;
  replacement->localRotation_ = old->localRotation_;
  replacement->localScale_ = old->localScale_;
  ++replacement->edits_;
  transform_ = replacement.get();
  // Frees the old transform, so its pose is copied and transform_ redirected first. Pointers to
  // the old one are invalid from here on.
  components_[0] = std::move(replacement);
  return transform_;
}

}  // namespace platform
