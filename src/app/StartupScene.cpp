#include "app/StartupScene.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/UpdateService.h"
#include "flow/DontDestroyOnLoad.h"
#include "platform/GameObject.h"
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
  });
}

}  // namespace app
