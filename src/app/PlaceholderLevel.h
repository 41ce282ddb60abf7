#pragma once
// The placeholder level: a ground, a camera, a light, a few coloured shapes, a world-space
// label and a HUD, built in code so that a window shows a level before the level scenes
// are data files.

namespace platform {
class Scene;
}

namespace app {

inline constexpr const char* PLACEHOLDER_LEVEL_SCENE = "PlaceholderLevel";

// Fills the scene being built (the active scene) with the placeholder level's objects.
void BuildPlaceholderLevel(platform::Scene& scene);

}  // namespace app
