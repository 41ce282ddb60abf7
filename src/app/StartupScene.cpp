#include "app/StartupScene.h"

#include "platform/GameObject.h"
#include "platform/SceneManager.h"

namespace app {

void RegisterBuiltInScenes(platform::SceneManager& scenes) {
  scenes.RegisterScene(STARTUP_SCENE, [](platform::Scene&) {
    platform::GameObject::Create("Main Camera");
    platform::GameObject::Create("Services");
  });
}

}  // namespace app
