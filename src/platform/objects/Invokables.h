#pragma once
// Invokables: the methods that component types offer to data and scripts by name.
//
// A component type registers a parameterless method under its type name and the method's
// name ("BreakWindow", "Break"). Authored callback lists (AuthoredEvent) and the script
// step {"invoke":"Type.Method"} call methods only through this table, so data can never
// reach anything that was not offered.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/objects/GameObject.h"

namespace platform {

class Component;

class Invokables {
 public:
  Invokables() = delete;

  // Registers T::Method as typeName.methodName. Registering again replaces the entry.
  template <class T, void (T::*Method)()>
  static void Register(const std::string& typeName, const std::string& methodName) {
    Add(
        typeName, methodName, [](GameObject& o) -> Component* { return o.GetComponent<T>(); },
        [](Component& c) { (static_cast<T&>(c).*Method)(); });
  }

  static bool Has(const std::string& typeName, const std::string& methodName);
  // Calls the method on the component of that type on target. False (and nothing called)
  // when the method is not registered or target has no such component.
  static bool Invoke(GameObject& target, const std::string& typeName, const std::string& methodName);
  // The first component of that type on an active object, in hierarchy order; null if none.
  static Component* FindFirst(const std::string& typeName);
  // Calls the method on FindFirst(typeName). False when either is missing.
  static bool InvokeOnFirst(const std::string& typeName, const std::string& methodName);
  // "Type.Method" names, sorted, for messages.
  static std::vector<std::string> Names();

 private:
  using Finder = std::function<Component*(GameObject&)>;
  using Caller = std::function<void(Component&)>;
  static void Add(const std::string& typeName, const std::string& methodName, Finder finder, Caller caller);
};

}  // namespace platform
