#pragma once
// The start-up scene: the first scene of every run, holding the long-lived objects.

namespace platform {
class SceneManager;
}

namespace app {

inline constexpr const char* STARTUP_SCENE = "Startup";

// Registers the start-up scene (and, for now, the scenes built in code) with the manager.
void RegisterBuiltInScenes(platform::SceneManager& scenes);

}  // namespace app
