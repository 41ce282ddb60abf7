#pragma once
// Registers every component type that scene and prefab files may name, and every data-asset
// type that asset files may name (component fields can refer to data assets).

namespace app {

void RegisterComponentTypes();
// Called by RegisterComponentTypes; on its own for code that loads only data assets.
void RegisterDataAssetTypes();

}  // namespace app
