#include "app/ComponentTypes.h"

#include "analytics/AnalyticsStartup.h"
#include "core/DefaultGameEventSystemManager.h"
#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "core/UpdateServiceDontDestroy.h"
#include "flow/DefaultLevelLoaderScriptable.h"
#include "flow/DefaultLevelManager.h"
#include "flow/DefaultUserManager.h"
#include "flow/DontDestroyOnLoad.h"
#include "flow/GameManager.h"
#include "flow/LevelDefinitionScriptable.h"
#include "fx/FxsManager.h"
#include "gameplay/DamageComponent.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "gameplay/ProgressBarUI.h"
#include "platform/Animator.h"
#include "platform/BoxCollider.h"
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CapsuleCollider.h"
#include "platform/CharacterJoint.h"
#include "platform/ComponentRegistry.h"
#include "platform/DataAssetTypes.h"
#include "platform/Image.h"
#include "platform/Light.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/Rigidbody.h"
#include "platform/SphereCollider.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Volume.h"
#include "ui/DirectionalSwipePopup.h"
#include "ui/LevelCompletePopup.h"
#include "ui/LevelFailPopup.h"
#include "ui/LosePopup.h"
#include "ui/TapToStartPopup.h"
#include "ui/UIService.h"
#include "ui/WinPopup.h"

namespace app {

void RegisterDataAssetTypes() {
  using platform::DataAssetTypes;
  DataAssetTypes::Register<LevelDefinitionScriptable>("LevelDefinitionScriptable");
  DataAssetTypes::Register<DefaultLevelLoaderScriptable>("DefaultLevelLoaderScriptable");
}

void RegisterComponentTypes() {
  using platform::ComponentRegistry;
  RegisterDataAssetTypes();
  // Engine types.
  ComponentRegistry::Register<platform::Canvas>("Canvas");
  ComponentRegistry::Register<platform::Image>("Image");
  ComponentRegistry::Register<platform::RawImage>("RawImage");
  ComponentRegistry::Register<platform::Text>("Text");
  ComponentRegistry::Register<platform::Button>("Button");
  ComponentRegistry::Register<platform::Animator>("Animator");
  ComponentRegistry::Register<platform::ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<platform::MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<platform::Camera>("Camera");
  ComponentRegistry::Register<platform::Light>("Light");
  ComponentRegistry::Register<platform::TextMesh>("TextMesh");
  ComponentRegistry::Register<platform::Volume>("Volume");
  ComponentRegistry::Register<platform::BoxCollider>("BoxCollider");
  ComponentRegistry::Register<platform::SphereCollider>("SphereCollider");
  ComponentRegistry::Register<platform::CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<platform::Rigidbody>("Rigidbody");
  ComponentRegistry::Register<platform::CharacterJoint>("CharacterJoint");
  // Core services.
  ComponentRegistry::Register<DefaultGameEventSystemManager>("DefaultGameEventSystemManager");
  ComponentRegistry::Register<UpdateService>("UpdateService");
  ComponentRegistry::Register<UpdateServiceDontDestroy>("UpdateServiceDontDestroy");
  ComponentRegistry::Register<InputManager>("InputManager");
  // Level catalogue and user progress.
  ComponentRegistry::Register<DefaultLevelManager>("DefaultLevelManager");
  ComponentRegistry::Register<DefaultUserManager>("DefaultUserManager");

  // Game flow and UI.
  ComponentRegistry::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<UIService>("UIService");
  ComponentRegistry::Register<LevelCompletePopup>("LevelCompletePopup");
  ComponentRegistry::Register<LevelFailPopup>("LevelFailPopup");
  ComponentRegistry::Register<TapToStartPopup>("TapToStartPopup");
  ComponentRegistry::Register<DirectionalSwipePopup>("DirectionalSwipePopup");
  ComponentRegistry::Register<WinPopup>("WinPopup");
  ComponentRegistry::Register<LosePopup>("LosePopup");
  ComponentRegistry::Register<AnalyticsStartup>("AnalyticsStartup");

  // Effect pools.
  ComponentRegistry::Register<FxsManagerSystem::FxsManager>("FxsManager");
  // Damage and health.
  ComponentRegistry::Register<DamageComponent>("DamageComponent");
  ComponentRegistry::Register<HealPoints>("HealPoints");
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<ProgressBarUI>("ProgressBarUI");
}

}  // namespace app
