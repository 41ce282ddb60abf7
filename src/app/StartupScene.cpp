#include "app/StartupScene.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "flow/DefaultLevelManager.h"
#include "flow/DefaultUserManager.h"
#include "flow/DontDestroyOnLoad.h"
#include "platform/Assets.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"

namespace app {

void RegisterBuiltInScenes(platform::SceneManager& scenes) {
  scenes.RegisterScene(STARTUP_SCENE, [](platform::Scene&) {
    platform::GameObject::Create("Main Camera");
    // The long-lived services; they persist across level loads.
    platform::GameObject* services = platform::GameObject::Create("Services");
    services->AddComponent<DontDestroyOnLoad>();
    services->AddComponent<DefaultGameEventSystemManager>();
    services->AddComponent<UpdateService>();
    services->AddComponent<DefaultUserManager>();
    services->AddComponent<DefaultLevelManager>()->levelLoaderScriptable =
        platform::Assets::Load<LevelLoaderScriptable>(LEVEL_LOADER_ASSET);
    // The input surface: a transparent raycast target over the whole screen, under every
    // other canvas, so that it gets the pointers no control takes. It persists on its own.
    platform::GameObject* surface = platform::GameObject::Create("InputSurface");
    surface->AddComponent<platform::RectTransform>();
    surface->AddComponent<platform::Canvas>()->sortingOrder = INPUT_SURFACE_SORTING_ORDER;
    surface->AddComponent<platform::RawImage>()->color = platform::Color(0.0f, 0.0f, 0.0f, 0.0f);
    surface->AddComponent<InputManager>()->minSwipeDistance = 50.0f;
  });
}

}  // namespace app
