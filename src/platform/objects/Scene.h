#pragma once
// Scene: a named set of root objects. Owned by the SceneManager; owns its roots.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
 public:
  explicit Scene(std::string name, bool persistent = false);
  ~Scene();

  const std::string& name() const { return name_; }
  // The scene that single-mode loads never unload (DontDestroyOnLoad).
  bool isPersistent() const { return persistent_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  // The root at index, 0 <= index < rootCount(), in hierarchy order.
  GameObject* rootAt(int index) const { return roots_[static_cast<std::size_t>(index)].get(); }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class GameObject;
  friend class Transform;
  friend class SceneManager;
  friend class Lifecycle;

  std::unique_ptr<GameObject> Detach(GameObject* root);
  void Adopt(std::unique_ptr<GameObject> root, int index = -1);
  int IndexOf(const GameObject* root) const;

  std::string name_;
  bool persistent_;
  std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
