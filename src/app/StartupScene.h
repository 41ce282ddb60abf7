#pragma once
// The start-up scene: the first scene of every run, holding the long-lived objects.

namespace platform {
class SceneManager;
}

namespace app {

inline constexpr const char* STARTUP_SCENE = "Startup";
// Below every other canvas: the input surface takes only what no control covers.
inline constexpr int INPUT_SURFACE_SORTING_ORDER = -1000;
// The loader asset of the level catalogue, under the assets folder.
inline constexpr const char* LEVEL_LOADER_ASSET = "levels/LevelLoader.json";

// Registers the start-up scene (and, for now, the scenes built in code) with the manager.
void RegisterBuiltInScenes(platform::SceneManager& scenes);

}  // namespace app
