#pragma once
// ComponentRegistry: the component types that data files can name.
//
// The app registers every type once at start-up: ComponentRegistry::Register<UIService>("UIService").
// A type with a static Describe(TypeDescription<T>&) gets its authored fields and invokable
// methods from it; a type without one has no authored fields.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/TypeDescription.h"

namespace platform {

class Component;
class GameObject;

class ComponentType {
 public:
  const std::string& name() const { return name_; }
  // Adds a new component of this type to object (the transform is replaced for
  // RectTransform-like types) and returns it.
  Component* Add(GameObject& object) const { return add_(object); }
  const std::vector<FieldEntry>& fields() const { return fields_; }

 private:
  friend class ComponentRegistry;
  std::string name_;
  std::function<Component*(GameObject&)> add_;
  std::vector<FieldEntry> fields_;
};

template <class T>
concept DescribedComponent = requires(TypeDescription<T>& d) {
  T::Describe(d);
};

class ComponentRegistry {
 public:
  ComponentRegistry() = delete;

  template <class T>
  static void Register(const std::string& name) {
    TypeDescription<T> description(name);
    if constexpr (DescribedComponent<T>) T::Describe(description);
    auto type = std::make_unique<ComponentType>();
    type->name_ = name;
    type->add_ = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    type->fields_ = description.fields();
    Add(std::move(type));
  }

  // Null for a name that was never registered.
  static const ComponentType* Find(const std::string& name);
  static std::vector<std::string> Names();

 private:
  static void Add(std::unique_ptr<ComponentType> type);
};

}  // namespace platform
