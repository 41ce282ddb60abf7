#pragma once
// Prefab: a recipe that builds an object hierarchy. Given as a C++ function here, or read
// from a data file (which produces the same kind of recipe).
//
// The recipe fills a fresh root object: names, components and their fields, children.
// Lifecycle callbacks are held back while it runs; Instantiate then wakes the whole new
// hierarchy at once (all Awakes, then all OnEnables, in execution order).

#include <functional>
#include <string>

namespace platform {

class GameObject;

class Prefab {
 public:
  using Recipe = std::function<void(GameObject& root)>;

  Prefab() = default;
  Prefab(std::string name, Recipe recipe) : name_(std::move(name)), recipe_(std::move(recipe)) {}

  // The name every instance's root gets.
  const std::string& name() const { return name_; }
  bool IsValid() const { return static_cast<bool>(recipe_); }
  void Build(GameObject& root) const {
    if (recipe_) recipe_(root);
  }

 private:
  std::string name_;
  Recipe recipe_;
};

}  // namespace platform
