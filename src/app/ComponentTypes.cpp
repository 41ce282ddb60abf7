/*
 * Ties the classes that data files may name to the strings that stand for them there.
 * RegisterDataAssetTypes fills one registry, DataAssetTypes; RegisterComponentTypes calls it first
 * and then fills the other, ComponentRegistry, so a program makes one of the two calls, not both.
 * Neither function returns a result or keeps state here: the outcome lives in the two registries,
 * which must be filled before files naming these types are loaded. A new type needs its header
 * included above and one line in the matching function.
 */
#include "app/ComponentTypes.h"

#include "analytics/AnalyticsStartup.h"
#include "camera/CameraMovement.h"
#include "camera/CameraShake.h"
#include "camera/SimpleFollowCamera.h"
#include "core/DefaultGameEventSystemManager.h"
#include "core/InputManager.h"
#include "core/UpdateService.h"
#include "core/UpdateServiceDontDestroy.h"
#include "debugmenu/DebugButton.h"
#include "debugmenu/DebugCamera.h"
#include "debugmenu/DebugColor.h"
#include "debugmenu/DebugDivider.h"
#include "debugmenu/DebugFavourites.h"
#include "debugmenu/DebugFloat.h"
#include "debugmenu/DebugGeneric.h"
#include "debugmenu/DebugInt.h"
#include "debugmenu/DebugLabel.h"
#include "debugmenu/DebugMenu.h"
#include "debugmenu/DebugMenuFactory.h"
#include "debugmenu/DebugMenuSearch.h"
#include "debugmenu/DebugToggle.h"
#include "debugmenu/DebugToggleGroup.h"
#include "debugmenu/DebugToggleGroupToken.h"
#include "debugmenu/HoldedButton.h"
#include "debugmenu/ReziDozivCamera.h"
#include "debugmenu/ReziDozivImplementation.h"
#include "debugmenu/ReziDozivPage.h"
#include "debugmenu/SwitchToken.h"
#include "flow/DefaultLevelLoaderScriptable.h"
#include "flow/DefaultLevelManager.h"
#include "flow/DefaultUserManager.h"
#include "flow/DontDestroyOnLoad.h"
#include "flow/GameManager.h"
#include "flow/LevelDefinitionScriptable.h"
#include "fx/FxsManager.h"
#include "gameplay/AutoTurnOff.h"
#include "gameplay/BreakWindow.h"
#include "gameplay/CollapseFeedback.h"
#include "gameplay/DamageComponent.h"
#include "gameplay/DamageMessageUI.h"
#include "gameplay/DeactivateOnPressTap.h"
#include "gameplay/FeedbackSettings.h"
#include "gameplay/FloatingText.h"
#include "gameplay/ForwardMovement.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/GoalArea.h"
#include "gameplay/GroundShadow.h"
#include "gameplay/HUDManager.h"
#include "gameplay/HealPoints.h"
#include "gameplay/HealPointsUI.h"
#include "gameplay/HitFeedback.h"
#include "gameplay/InputCheats.h"
#include "gameplay/LevelFeedback.h"
#include "gameplay/MovingHazard.h"
#include "gameplay/MusicLoop.h"
#include "gameplay/PlayToolsDebugMenu.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerAnimations.h"
#include "gameplay/ProgressBarUI.h"
#include "gameplay/Ragdoll.h"
#include "gameplay/RandomAccident.h"
#include "gameplay/SettingsPanel.h"
#include "gameplay/SideWalker.h"
#include "gameplay/Speed.h"
#include "gameplay/TitleScreen.h"
#include "gameplay/TumblekinDebugMenu.h"
#include "platform/animation/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/DataAssetTypes.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/ColliderOutlines.h"
#include "platform/graphics/Light.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/graphics/TextMesh.h"
#include "platform/graphics/Volume.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/FpsCounter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toast.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/DirectionalSwipePopup.h"
#include "ui/Joystick.h"
#include "ui/LevelCompletePopup.h"
#include "ui/LevelFailPopup.h"
#include "ui/LosePopup.h"
#include "ui/TapToStartPopup.h"
#include "ui/UIService.h"
#include "ui/WinPopup.h"

namespace app {

// Data assets go into a registry of their own, so a type listed here is not thereby known as a
// component, and a component listed below is not thereby known as a data asset.
void RegisterDataAssetTypes() {
  using platform::DataAssetTypes;
  // The string is the key that files use, and it is written out apart from the class name. The
  // compiler checks the type but not the spelling of the string, so a typo still builds and shows
  // only when a file names the type.
  DataAssetTypes::Register<LevelDefinitionScriptable>("LevelDefinitionScriptable");
  DataAssetTypes::Register<DefaultLevelLoaderScriptable>("DefaultLevelLoaderScriptable");
  // The key leaves out the platform namespace, as it does for the engine components below. Moving
  // a class to another namespace therefore changes the template argument but not the string.
  DataAssetTypes::Register<platform::VolumeProfile>("VolumeProfile");
}

// The template argument cannot be worked out from the string, so each line has to name both. When
// a class is renamed, change the argument and keep the string, or else change the files that use
// the old string along with it.
void RegisterComponentTypes() {
  using platform::ComponentRegistry;
  // Covers the data assets too, so a caller of this function should not also call
  // RegisterDataAssetTypes: the three types there would then be registered twice.
  RegisterDataAssetTypes();
  // Engine types.
  ComponentRegistry::Register<platform::Canvas>("Canvas");
  ComponentRegistry::Register<platform::Image>("Image");
  ComponentRegistry::Register<platform::RawImage>("RawImage");
  // Script steps such as toggle and slide start from active components of this type and compare
  // the text they show. They look them up by C++ type, so they do not depend on this string.
  ComponentRegistry::Register<platform::Text>("Text");
  ComponentRegistry::Register<platform::Button>("Button");
  ComponentRegistry::Register<platform::Toggle>("Toggle");
  // ToggleGroup, DebugToggleGroup and DebugToggleGroupToken are three separate types with similar
  // keys. Check the whole string when editing one of them, since a swapped pair would still
  // compile.
  ComponentRegistry::Register<platform::ToggleGroup>("ToggleGroup");
  ComponentRegistry::Register<platform::Slider>("Slider");
  ComponentRegistry::Register<platform::InputField>("InputField");
  // The label search of the script steps stops climbing at an object that holds this component.
  // Adding one inside a list item therefore changes which controls that item's labels can lead to.
  ComponentRegistry::Register<platform::ScrollRect>("ScrollRect");
  ComponentRegistry::Register<platform::VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentRegistry::Register<platform::LayoutElement>("LayoutElement");
  ComponentRegistry::Register<platform::ColorPicker>("ColorPicker");
  // A scene need not contain one for the script player's fps dump: that looks for the component by
  // type and falls back to the runtime's own frame times when it finds none.
  ComponentRegistry::Register<platform::FpsCounter>("FpsCounter");
  ComponentRegistry::Register<platform::Toast>("Toast");
  ComponentRegistry::Register<platform::Animator>("Animator");
  ComponentRegistry::Register<platform::ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<platform::MeshRenderer>("MeshRenderer");
  ComponentRegistry::Register<platform::Camera>("Camera");
  ComponentRegistry::Register<platform::Light>("Light");
  ComponentRegistry::Register<platform::TextMesh>("TextMesh");
  ComponentRegistry::Register<platform::Volume>("Volume");
  // Each collider shape has its own key. No common collider type is registered in this list, so a
  // file has to name the exact shape.
  ComponentRegistry::Register<platform::BoxCollider>("BoxCollider");
  ComponentRegistry::Register<platform::SphereCollider>("SphereCollider");
  ComponentRegistry::Register<platform::CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<platform::Rigidbody>("Rigidbody");
  ComponentRegistry::Register<platform::CharacterJoint>("CharacterJoint");
  // Core services.
  ComponentRegistry::Register<DefaultGameEventSystemManager>("DefaultGameEventSystemManager");
  // This key is also the beginning of the next one, but they stand for two different types. Each
  // must be kept whole; shortening the longer one would make the two equal.
  ComponentRegistry::Register<UpdateService>("UpdateService");
  ComponentRegistry::Register<UpdateServiceDontDestroy>("UpdateServiceDontDestroy");
  ComponentRegistry::Register<InputManager>("InputManager");
  // Level catalogue and user progress.
  ComponentRegistry::Register<DefaultLevelManager>("DefaultLevelManager");
  ComponentRegistry::Register<DefaultUserManager>("DefaultUserManager");

  // Game flow and UI.
  ComponentRegistry::Register<DontDestroyOnLoad>("DontDestroyOnLoad");
  // The game's own classes are mostly written without a namespace. Inside namespace app the
  // compiler looks for such a name in app first and then outside it, so a new app class with the
  // same name, declared in an included header, would be registered here instead without any error.
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<UIService>("UIService");
  // The popups are registered one by one under their own class names. A new popup gets its own
  // line even if it derives from one that is already here, because a line covers only the type it
  // names.
  ComponentRegistry::Register<LevelCompletePopup>("LevelCompletePopup");
  ComponentRegistry::Register<LevelFailPopup>("LevelFailPopup");
  ComponentRegistry::Register<TapToStartPopup>("TapToStartPopup");
  ComponentRegistry::Register<DirectionalSwipePopup>("DirectionalSwipePopup");
  ComponentRegistry::Register<WinPopup>("WinPopup");
  ComponentRegistry::Register<LosePopup>("LosePopup");
  ComponentRegistry::Register<AnalyticsStartup>("AnalyticsStartup");
  ComponentRegistry::Register<Joystick>("Joystick");
  // Follow camera.
  ComponentRegistry::Register<SimpleFollowCamera>("SimpleFollowCamera");
  ComponentRegistry::Register<CameraMovement>("CameraMovement");
  ComponentRegistry::Register<CameraShake>("CameraShake");

  // Effect pools.
  ComponentRegistry::Register<FxsManagerSystem::FxsManager>("FxsManager");
  // Damage and health.
  ComponentRegistry::Register<DamageComponent>("DamageComponent");
  ComponentRegistry::Register<HealPoints>("HealPoints");
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<ProgressBarUI>("ProgressBarUI");
  // The figure and its movement.
  ComponentRegistry::Register<PlayerAnimations>("PlayerAnimations");
  ComponentRegistry::Register<Ragdoll>("Ragdoll");
  ComponentRegistry::Register<ForwardMovement>("ForwardMovement");
  // The class sits in a nested namespace but the key is the bare word. A second class called Speed
  // in another namespace would need a different string, since the key alone could not tell the two
  // apart.
  ComponentRegistry::Register<Tumblekin::Scripts::Speed>("Speed");
  ComponentRegistry::Register<Tumblekin::Scripts::SideWalker>("SideWalker");
  // Level play.
  ComponentRegistry::Register<GameplayManager>("GameplayManager");
  ComponentRegistry::Register<GoalArea>("GoalArea");
  ComponentRegistry::Register<BreakWindow>("BreakWindow");
  ComponentRegistry::Register<RandomAccident>("RandomAccident");
  ComponentRegistry::Register<AutoTurnOff>("AutoTurnOff");
  ComponentRegistry::Register<DeactivateOnPressTap>("DeactivateOnPressTap");
  ComponentRegistry::Register<InputCheats>("InputCheats");
  ComponentRegistry::Register<MovingHazard>("MovingHazard");
  ComponentRegistry::Register<HitFeedback>("HitFeedback");
  ComponentRegistry::Register<CollapseFeedback>("CollapseFeedback");
  ComponentRegistry::Register<TitleScreen>("TitleScreen");
  ComponentRegistry::Register<GroundShadow>("GroundShadow");
  // HUD and damage feedback.
  ComponentRegistry::Register<Tumblekin::Scripts::HUDManager>("HUDManager");
  // This menu lives in Tumblekin::Scripts while the next one has no namespace. The keys do not
  // show that difference, so take the qualifier from the class's header and not from the
  // neighbouring lines.
  ComponentRegistry::Register<Tumblekin::Scripts::TumblekinDebugMenu>("TumblekinDebugMenu");
  ComponentRegistry::Register<PlayToolsDebugMenu>("PlayToolsDebugMenu");
  ComponentRegistry::Register<DebugFavourites>("DebugFavourites");
  ComponentRegistry::Register<DebugMenuSearch>("DebugMenuSearch");
  // An engine type listed beside the game's debug tools: the groups follow use, not namespace.
  // Search the whole function for a type before adding it, so that it is not registered twice.
  ComponentRegistry::Register<platform::ColliderOutlines>("ColliderOutlines");
  ComponentRegistry::Register<Tumblekin::Scripts::HealPointsUI>("HealPointsUI");
  ComponentRegistry::Register<Tumblekin::Scripts::DamageMessageUI>("DamageMessageUI");
  ComponentRegistry::Register<FloatingText>("FloatingText");
  // Sound and vibration.
  ComponentRegistry::Register<FeedbackSettings>("FeedbackSettings");
  ComponentRegistry::Register<LevelFeedback>("LevelFeedback");
  ComponentRegistry::Register<MusicLoop>("MusicLoop");
  ComponentRegistry::Register<SettingsPanel>("SettingsPanel");
  // Debug menu.
  ComponentRegistry::Register<DebugMenu>("DebugMenu");
  ComponentRegistry::Register<DebugGeneric>("DebugGeneric");
  ComponentRegistry::Register<DebugCamera>("DebugCamera");
  ComponentRegistry::Register<DebugMenuFactory>("DebugMenuFactory");
  ComponentRegistry::Register<ReziDozivPage>("ReziDozivPage");
  ComponentRegistry::Register<DebugFloat>("DebugFloat");
  ComponentRegistry::Register<DebugInt>("DebugInt");
  ComponentRegistry::Register<DebugLabel>("DebugLabel");
  ComponentRegistry::Register<DebugToggle>("DebugToggle");
  ComponentRegistry::Register<SwitchToken>("SwitchToken");
  ComponentRegistry::Register<DebugToggleGroup>("DebugToggleGroup");
  ComponentRegistry::Register<DebugToggleGroupToken>("DebugToggleGroupToken");
  ComponentRegistry::Register<DebugColor>("DebugColor");
  ComponentRegistry::Register<DebugButton>("DebugButton");
  ComponentRegistry::Register<DebugDivider>("DebugDivider");
  // The spelling is part of the key. Correcting it in this string alone would leave any file that
  // uses the present spelling naming a type that is no longer registered.
  ComponentRegistry::Register<HoldedButton>("HoldedButton");
  ComponentRegistry::Register<ReziDozivCamera>("ReziDozivCamera");
  ComponentRegistry::Register<ReziDozivImplementation>("ReziDozivImplementation");
}

}  // namespace app
