#pragma once
// The start-up scene: the first scene of every run, holding the long-lived objects. It is a
// data file, assets/scenes/Startup.json, like every other scene.

namespace app {

inline constexpr const char* STARTUP_SCENE = "Startup";
// The loader asset of the level catalogue, under the assets folder.
inline constexpr const char* LEVEL_LOADER_ASSET = "levels/LevelLoader.json";

}  // namespace app
