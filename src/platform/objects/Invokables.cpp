/*
 * Keeps a table from type name to a finder, which gets the component from an object, and to the
 * callers of its methods. A call looks up the type, then the method, then the component, and runs
 * only if all three exist.
 */
#include "platform/objects/Invokables.h"

#include "platform/objects/Objects.h"

namespace platform {

namespace {
struct TypeEntry {
  std::function<Component*(GameObject&)> finder;
  std::map<std::string, std::function<void(Component&)>> methods;
};

std::map<std::string, TypeEntry>& Table() {
  // Built on first use, so registrations made during static initialisation find it ready.
  static std::map<std::string, TypeEntry> table;
  return table;
}
}  // namespace

void Invokables::Add(const std::string& typeName, const std::string& methodName, Finder finder, Caller caller) {
  auto& entry = Table()[typeName];
  // Each registration for a type replaces the finder that all its methods share.
  entry.finder = std::move(finder);
  entry.methods[methodName] = std::move(caller);
}

bool Invokables::Has(const std::string& typeName, const std::string& methodName) {
  auto it = Table().find(typeName);
  return it != Table().end() && it->second.methods.count(methodName) > 0;
}

bool Invokables::Invoke(GameObject& target, const std::string& typeName, const std::string& methodName) {
  auto it = Table().find(typeName);
  if (it == Table().end()) return false;
  auto method = it->second.methods.find(methodName);
  if (method == it->second.methods.end()) return false;
  Component* component = it->second.finder(target);
  if (!component) return false;
  method->second(*component);
  return true;
}

Component* Invokables::FindFirst(const std::string& typeName) {
  auto it = Table().find(typeName);
  if (it == Table().end()) return nullptr;
  Component* found = nullptr;
  ForEachGameObject([&](GameObject& o) {
    // Testing found first keeps a later object from replacing the first match.
    if (!found && o.activeInHierarchy()) found = it->second.finder(o);
  });
  return found;
}

bool Invokables::InvokeOnFirst(const std::string& typeName, const std::string& methodName) {
  Component* component = FindFirst(typeName);
  // Invoke runs the same finder on the same object again, so it reaches the component just found.
  return component && Invoke(*component->gameObject(), typeName, methodName);
}

std::vector<std::string> Invokables::Names() {
  std::vector<std::string> names;
  // Both maps iterate in key order, which sorts the names by type, then by method.
  for (const auto& [type, entry] : Table()) {
    for (const auto& [method, caller] : entry.methods) names.push_back(type + "." + method);
  }
  return names;
}

}  // namespace platform
