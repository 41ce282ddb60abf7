/*
 * Holds the process-wide table from registered name to component type. Register fills it through
 * Add, and Find and Names read it.
 */
#include "platform/data/ComponentRegistry.h"

namespace platform {

namespace {
std::map<std::string, std::unique_ptr<ComponentType>>& Types() {
  static std::map<std::string, std::unique_ptr<ComponentType>> types;
  return types;
}
}  // namespace

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  const std::string name = type->name();
  // Registering a name again destroys the earlier type, so pointers from Find to it dangle.
  Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> names;
  for (const auto& [name, type] : Types()) names.push_back(name);
  return names;
}

}  // namespace platform
