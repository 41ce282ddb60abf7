/*
 * Runs the game from level to level: a closed popup becomes events on the bus, and a reload event
 * becomes a fade, a level lookup and a scene load. The popup handlers do not load anything
 * themselves but dispatch the reload event that this class also listens to, so a reload from
 * elsewhere takes the same path. The fade and load callbacks unsubscribe themselves when they run,
 * so that one request leads to one load. The event bus must exist before Start, which subscribes
 * to it.
 */
#include "flow/GameManager.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/FailedPopupClosedEvent.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/ForceReloadLevelEvent.h"
#include "core/SuccessPopupClosedEvent.h"
#include "flow/DefaultLevelManager.h"
#include "flow/DefaultUserManager.h"
#include "flow/IGameFlowScreen.h"
#include "flow/StartSceneLoadStrategy.h"
#include "platform/base/Callback.h"
#include "platform/base/Log.h"
#include "platform/runtime/Application.h"

namespace {
platform::Ref<GameManager> instance;
}  // namespace

GameManager* GameManager::Instance() { return instance.Get(); }

void GameManager::Awake() {
  instance = this;
  platform::Application::SetTargetFrameRate(TARGET_FRAME_RATE);
}

void GameManager::Start() {
  Bind();
  LoadCurrentLevel();
}

void GameManager::OpenSuccessPopup() {
  // Without a current screen there is nowhere to show the popup, and the call does nothing.
  if (IGameFlowScreen* screen = IGameFlowScreen::Current()) screen->OpenPopupNamed("LevelCompletePopup", false);
}

void GameManager::OpenFailedPopup() {
  if (IGameFlowScreen* screen = IGameFlowScreen::Current()) screen->OpenPopupNamed("LevelFailPopup", false);
}

void GameManager::Bind() {
  auto& bus = DefaultGameEventSystemManager::Instance()->GameEventSystem();
  bus.AddEventListener<ForceReloadLevelEvent>(
      platform::Action(platform::Bind<&GameManager::ForceReloadLevelEventHandler>(this)));
  bus.AddEventListener<EventSystem::FailedPopupClosedEvent>(
      platform::Action(platform::Bind<&GameManager::FailedPopupClosedEventHandler>(this)));
  bus.AddEventListener<EventSystem::SuccessPopupClosedEvent>(
      platform::Action(platform::Bind<&GameManager::SuccessPopupClosedEventHandler>(this)));
}

void GameManager::SuccessPopupClosedEventHandler() {
  auto& bus = DefaultGameEventSystemManager::Instance()->GameEventSystem();
  // The level has to move before the reload is requested. From level 3 the reload then finds 4; in
  // the other order, a load without a fade could still read 3.
  bus.Dispatch(ForceOverrideUserLevelEvent(1));
  bus.Dispatch(ForceReloadLevelEvent{});
}

void GameManager::FailedPopupClosedEventHandler() {
  DefaultGameEventSystemManager::Instance()->GameEventSystem().Dispatch(ForceReloadLevelEvent{});
}

void GameManager::ForceReloadLevelEventHandler() { FadeInAndLoadLevel(); }

void GameManager::FadeInAndLoadLevel() {
  IGameFlowScreen* screen = IGameFlowScreen::Current();
  if (!screen) {
    platform::Log::Error("GameManager: no UIService in the scene; the level loads without a fade");
    // Loading directly keeps the game going, since no fade will complete to trigger it.
    LoadCurrentLevel();
    return;
  }
  screen->StartFadeIn();
  screen->FadeInCompleted().Subscribe(platform::Bind<&GameManager::LoadCurrentLevel>(this));
}

void GameManager::LoadCurrentLevel() {
  if (IGameFlowScreen* screen = IGameFlowScreen::Current()) {
    // After a fade the subscription must go, or the next fade-in would start an extra load. Start
    // also arrives here, without having subscribed.
    screen->FadeInCompleted().Unsubscribe(platform::Bind<&GameManager::LoadCurrentLevel>(this));
  }
  DefaultUserManager* users = DefaultUserManager::Instance();
  DefaultLevelManager* levels = DefaultLevelManager::Instance();
  if (!users || !levels) {
    // When both managers are missing, the message names DefaultUserManager.
    platform::Log::Error("GameManager: no {} in the scene; no level to load",
                         users ? "DefaultLevelManager" : "DefaultUserManager");
    return;
  }
  const LevelDefinition* definition = levels->LoadLevel(users->UserData()->CurrentLevel());
  if (!definition) return;  // LoadLevel has logged why; the game stays where it is
  startStrategy = std::make_unique<StartSceneLoadStrategy>(definition->sceneToLoad);
  startStrategy->Load();
  startStrategy->OnLoadFinished.Subscribe(platform::Bind<&GameManager::OnSceneLoadingFinished>(this));
}

void GameManager::OnSceneLoadingFinished() {
  // Only the subscription is dropped here. The strategy stays in startStrategy until the next load
  // replaces it, so it is not destroyed while its own event is still being raised.
  startStrategy->OnLoadFinished.Unsubscribe(platform::Bind<&GameManager::OnSceneLoadingFinished>(this));
  if (IGameFlowScreen* screen = IGameFlowScreen::Current()) screen->StartFadeOut();
}
