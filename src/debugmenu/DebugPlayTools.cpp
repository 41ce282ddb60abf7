/*
 * Adds a page of play-testing controls to the debug menu and turns several switches into one time
 * scale. The time scale input, the pause switches, the menu's open state and frame stepping each
 * store their part and then call ApplyTimeScale, which alone passes the result to the platform.
 * Start connects to the menu and schedules Build, which creates the page after a delay. Level
 * changes take another path, as events sent through the game event system.
 */
#include "debugmenu/DebugPlayTools.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/ForceReloadLevelEvent.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugMenuFactory.h"
#include "flow/DefaultUserManager.h"
#include "platform/base/Log.h"
#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/Time.h"

using platform::Bind;

namespace {
platform::Ref<DebugPlayTools> instance;

void Dispatch(const auto& gameEvent) {
  if (DefaultGameEventSystemManager* manager = DefaultGameEventSystemManager::Instance()) {
    manager->GameEventSystem().Dispatch(gameEvent);
  }
}
}  // namespace

DebugPlayTools* DebugPlayTools::Instance() { return instance.Get(); }

void DebugPlayTools::Awake() { instance = this; }

void DebugPlayTools::Start() {
  // Starts from the platform's current scale, so the first ApplyTimeScale compares with what is
  // really in force.
  applied = platform::Time::timeScale();
  debugMenu = DebugMenu::Instance();
  if (DebugMenu* menu = debugMenu.Get()) {
    menu->OnDebugMenuOpened.Subscribe(Bind<&DebugPlayTools::OnDebugMenuOpened>(this));
    // The menu may have opened before this subscription, and that event will not come again, so
    // its state is read once here.
    menuOpen = menu->Open();
  }
  if (UpdateService* service = UpdateService::Instance()) {
    service->ExecuteActionAfterSeconds(BUILD_DELAY_SECONDS, Bind<&DebugPlayTools::Build>(this));
  }
}

void DebugPlayTools::OnDestroy() {
  if (DebugMenu* menu = debugMenu.Get()) {
    menu->OnDebugMenuOpened.Unsubscribe(Bind<&DebugPlayTools::OnDebugMenuOpened>(this));
  }
}

void DebugPlayTools::Build() {
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  // A second call returns here, so the page and its controls are created once.
  if (!factory || page) return;
  page = factory->CreateDebugCategory(PAGE_TITLE, true);
  ReziDozivPage* p = page.Get();
  if (!p) return;
  factory->CreateDebugInput(p, "Time Scale", Bind<&DebugPlayTools::OnTimeScaleChanged>(this), nullptr, "", 0.1f, 0.1f,
                            2.0f, 1.0f);
  factory->CreateSwitchDebug(p, "Pause Game", Bind<&DebugPlayTools::OnPauseGameChanged>(this));
  factory->CreateDebugButton(p, "Step Frame", Bind<&DebugPlayTools::StepFrame>(this));
  factory->CreateDebugInputInt(p, "Go To Level", Bind<&DebugPlayTools::OnGoToLevelChanged>(this), nullptr, "", 1, 0,
                               MAX_LEVEL, 0);
  factory->CreateDebugButton(p, "Go", Bind<&DebugPlayTools::GoToLevel>(this));
  factory->CreateSwitchDebug(p, "Invincible", Bind<&DebugPlayTools::OnInvincibleChanged>(this));
  factory->CreateSwitchDebug(p, "Show Colliders", Bind<&DebugPlayTools::OnShowCollidersChanged>(this));
  factory->CreateSwitchDebug(p, "Pause While Menu Open", Bind<&DebugPlayTools::OnPauseWhileMenuOpenChanged>(this));
  factory->CreateDebugButton(p, "Save Replay", Bind<&DebugPlayTools::SaveReplay>(this));
  factory->CreateDebugMenuDivider(p, std::string("Build ") + platform::BuildInfo::text());
  if (openMenuWhenBuilt) {
    // Cleared first, so one early request opens the menu once.
    openMenuWhenBuilt = false;
    if (DebugMenu* menu = debugMenu.Get()) menu->OpenDebug();
  }
}

// Before Build has made the page the request is only remembered, and Build carries it out;
// afterwards the menu opens at once.
void DebugPlayTools::OpenMenuWhenBuilt() {
  if (!page) {
    openMenuWhenBuilt = true;
  } else if (DebugMenu* menu = debugMenu.Get()) {
    menu->OpenDebug();
  }
}

void DebugPlayTools::OnTimeScaleChanged(float value) {
  timeScale = value;
  ApplyTimeScale();
}

void DebugPlayTools::OnPauseGameChanged(bool on) {
  pauseGame = on;
  ApplyTimeScale();
}

void DebugPlayTools::OnPauseWhileMenuOpenChanged(bool on) {
  pauseWhileMenuOpen = on;
  ApplyTimeScale();
}

void DebugPlayTools::OnDebugMenuOpened(bool open) {
  menuOpen = open;
  ApplyTimeScale();
}

void DebugPlayTools::OnShowCollidersChanged(bool on) {
  if (platform::GameObject* outlines = colliderOutlines.Get()) outlines->SetActive(on);
}

// A stop wins over the chosen scale, except during a step. With timeScale 0.5, pausing gives 0, a
// step gives 0.5 for one frame, then 0 again. A scale chosen while stopped is kept in timeScale
// and applied on resuming.
void DebugPlayTools::ApplyTimeScale() {
  const float effective = Stopped() && !stepping ? 0.0f : timeScale;
  if (effective == applied) return;
  applied = effective;
  platform::Time::SetTimeScale(effective);
}

void DebugPlayTools::StepFrame() {
  // Stepping means something only while time is stopped, and a request during a running step is
  // dropped rather than queued.
  if (!Stopped() || stepping) return;
  stepping = true;
  steppedAt = platform::Time::frameCount();
  ApplyTimeScale();
}

void DebugPlayTools::Update() {
  // The scale set by StepFrame took effect in the frame after the request; this is it.
  if (stepping && platform::Time::frameCount() > steppedAt) {
    // Must come before ApplyTimeScale, which reads the flag and would otherwise keep the scale
    // running.
    stepping = false;
    ApplyTimeScale();
  }
}

void DebugPlayTools::GoToLevel() {
  DefaultUserManager* users = DefaultUserManager::Instance();
  if (!users) {
    platform::Log::Warning("Play Tools: no user progress to store level {} in", goToLevel);
    return;
  }
  const int current = users->UserData()->CurrentLevel();
  // The event takes a difference, not a level: from level 5, going to 12 sends 7 and going to 3
  // sends -2. It goes out before the reload, so the override is already dispatched when the reload
  // is requested.
  Dispatch(ForceOverrideUserLevelEvent(goToLevel - current));
  Dispatch(ForceReloadLevelEvent{});
}

void DebugPlayTools::SaveReplay() { platform::Log::Info("{}", REPLAY_NOT_BUILT); }

void DebugPlayTools::Describe(platform::TypeDescription<DebugPlayTools>& type) {
  type.Field("colliderOutlines", &DebugPlayTools::colliderOutlines)
      .Invokable<&DebugPlayTools::StepFrame>("StepFrame")
      .Invokable<&DebugPlayTools::GoToLevel>("GoToLevel");
}
