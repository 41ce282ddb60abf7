/*
 * Keeps the roots in an ordered, owning list; Detach hands ownership out and Adopt takes it in, so
 * a root can change scenes alive.
 */
#include "platform/objects/Scene.h"

#include <algorithm>

#include "platform/objects/GameObject.h"

namespace platform {

Scene::Scene(std::string name, bool persistent) : name_(std::move(name)), persistent_(persistent) {}

// Defined where GameObject is complete, since roots_ deletes its objects here.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  roots.reserve(roots_.size());
  for (const auto& r : roots_) roots.push_back(r.get());
  return roots;
}

std::unique_ptr<GameObject> Scene::Detach(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == roots_.end()) return nullptr;
  // Moved out first; erasing a slot that still owned it would destroy the root.
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> root, int index) {
  // With 3 roots, -1 or 4 appends; 3 inserts at the end too.
  if (index < 0 || index > static_cast<int>(roots_.size())) {
    roots_.push_back(std::move(root));
  } else {
    roots_.insert(roots_.begin() + index, std::move(root));
  }
}

int Scene::IndexOf(const GameObject* root) const {
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].get() == root) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace platform
