#pragma once
// Registers every component type that scene and prefab files may name.

namespace app {

void RegisterComponentTypes();

}  // namespace app
