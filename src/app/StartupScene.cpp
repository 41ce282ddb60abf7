#include "app/StartupScene.h"

#include "core/DefaultGameEventSystemManager.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace app {

void RegisterBuiltInScenes(platform::SceneManager& scenes) {
  scenes.RegisterScene(STARTUP_SCENE, [](platform::Scene&) {
    platform::GameObject::Create("Main Camera");
    platform::GameObject* services = platform::GameObject::Create("Services");
    services->AddComponent<DefaultGameEventSystemManager>();
  });
}

}  // namespace app
