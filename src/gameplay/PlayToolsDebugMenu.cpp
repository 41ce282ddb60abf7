/*
 * Builds the Play Tools page of the debug menu and carries out its controls. Start subscribes to
 * the menu and schedules Build, which binds each control to a handler here. The time controls only
 * store their setting and call ApplyTimeScale, the single place that works out and sets the game's
 * time scale, so pause, menu and step combine in any order. Level changes go out as events on the
 * bus, and replays go through a saver registered from outside.
 */
#include "gameplay/PlayToolsDebugMenu.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/ForceOverrideUserLevelEvent.h"
#include "core/ForceReloadLevelEvent.h"
#include "core/UpdateService.h"
#include "debugmenu/DebugMenuFactory.h"
#include "flow/DefaultUserManager.h"
#include "platform/base/Log.h"
#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Toast.h"

using platform::Bind;

namespace {
// A Ref, so Instance() gives null once the component is gone; the latest Awake takes the place of
// an earlier one.
platform::Ref<PlayToolsDebugMenu> instance;

void Dispatch(const auto& gameEvent) { DefaultGameEventSystemManager::DispatchOnBus(gameEvent); }
}  // namespace

PlayToolsDebugMenu* PlayToolsDebugMenu::Instance() { return instance.Get(); }

void PlayToolsDebugMenu::Awake() { instance = this; }

void PlayToolsDebugMenu::Start() {
  // ApplyTimeScale skips a scale equal to `applied`, so this must begin as the scale really in
  // force.
  applied = platform::Time::timeScale();
  debugMenu = DebugMenu::Instance();
  if (DebugMenu* menu = debugMenu.Get()) {
    menu->OnDebugMenuOpened.Subscribe(Bind<&PlayToolsDebugMenu::OnDebugMenuOpened>(this));
    // The event reports changes only; a menu already open at this point has to be asked.
    menuOpen = menu->Open();
  }
  if (UpdateService* service = UpdateService::Instance()) {
    service->ExecuteActionAfterSeconds(BUILD_DELAY_SECONDS, Bind<&PlayToolsDebugMenu::Build>(this));
  }
}

void PlayToolsDebugMenu::OnDestroy() {
  if (DebugMenu* menu = debugMenu.Get()) {
    menu->OnDebugMenuOpened.Unsubscribe(Bind<&PlayToolsDebugMenu::OnDebugMenuOpened>(this));
  }
}

void PlayToolsDebugMenu::Build() {
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  // Returns without building twice. There is no second attempt if the factory does not exist yet.
  if (!factory || page) return;
  page = factory->CreateDebugCategory(PAGE_TITLE, true);
  ReziDozivPage* p = page.Get();
  if (!p) return;
  factory->CreateDebugInput(p, "Time Scale", Bind<&PlayToolsDebugMenu::OnTimeScaleChanged>(this), nullptr, "", 0.1f,
                            0.1f, 2.0f, 1.0f);
  factory->CreateSwitchDebug(p, "Pause Game", Bind<&PlayToolsDebugMenu::OnPauseGameChanged>(this));
  factory->CreateDebugButton(p, "Step Frame", Bind<&PlayToolsDebugMenu::StepFrame>(this));
  factory->CreateDebugInputInt(p, "Go To Level", Bind<&PlayToolsDebugMenu::OnGoToLevelChanged>(this), nullptr, "", 1, 0,
                               MAX_LEVEL, 0);
  factory->CreateDebugButton(p, "Go", Bind<&PlayToolsDebugMenu::GoToLevel>(this));
  factory->CreateSwitchDebug(p, "Invincible", Bind<&PlayToolsDebugMenu::OnInvincibleChanged>(this));
  factory->CreateSwitchDebug(p, "Show Colliders", Bind<&PlayToolsDebugMenu::OnShowCollidersChanged>(this));
  factory->CreateSwitchDebug(p, "Pause While Menu Open", Bind<&PlayToolsDebugMenu::OnPauseWhileMenuOpenChanged>(this));
  factory->CreateDebugButton(p, "Save Replay", Bind<&PlayToolsDebugMenu::SaveReplay>(this));
  factory->CreateDebugMenuDivider(p, std::string("Build ") + platform::BuildInfo::text());
  // Honours a request made before the page existed, and clears it so that it opens the menu once.
  if (openMenuWhenBuilt) {
    openMenuWhenBuilt = false;
    if (DebugMenu* menu = debugMenu.Get()) menu->OpenDebug();
  }
}

// May be called at any time: before Build has made the page the request is only remembered,
// afterwards the menu opens at once.
void PlayToolsDebugMenu::OpenMenuWhenBuilt() {
  if (!page) {
    openMenuWhenBuilt = true;
  } else if (DebugMenu* menu = debugMenu.Get()) {
    menu->OpenDebug();
  }
}

void PlayToolsDebugMenu::OnTimeScaleChanged(float value) {
  // Kept even while the game is stopped, and used when it runs again or is stepped.
  timeScale = value;
  ApplyTimeScale();
}

void PlayToolsDebugMenu::OnPauseGameChanged(bool on) {
  pauseGame = on;
  ApplyTimeScale();
}

void PlayToolsDebugMenu::OnPauseWhileMenuOpenChanged(bool on) {
  pauseWhileMenuOpen = on;
  ApplyTimeScale();
}

void PlayToolsDebugMenu::OnDebugMenuOpened(bool open) {
  // Recorded whether or not the menu is set to pause the game, so switching that on under an open
  // menu works from the current state.
  menuOpen = open;
  ApplyTimeScale();
}

void PlayToolsDebugMenu::OnShowCollidersChanged(bool on) {
  if (platform::GameObject* outlines = colliderOutlines.Get()) outlines->SetActive(on);
}

// With a chosen scale of 0.5, stopping sets 0, a step sets 0.5 for its frame, and the end of the
// step sets 0 again. `applied` is the last scale known here, not the engine's, so a scale set
// elsewhere stays until the effective value changes.
void PlayToolsDebugMenu::ApplyTimeScale() {
  const float effective = Stopped() && !stepping ? 0.0f : timeScale;
  if (effective == applied) return;
  applied = effective;
  platform::Time::SetTimeScale(effective);
}

// Does nothing while the game runs, or while an earlier step is still under way.
void PlayToolsDebugMenu::StepFrame() {
  if (!Stopped() || stepping) return;
  stepping = true;
  steppedAt = platform::Time::frameCount();
  ApplyTimeScale();
}

void PlayToolsDebugMenu::Update() {
  // The scale set by StepFrame took effect in the frame after the request; this is it.
  if (stepping && platform::Time::frameCount() > steppedAt) {
    stepping = false;
    ApplyTimeScale();
  }
}

void PlayToolsDebugMenu::GoToLevel() {
  DefaultUserManager* users = DefaultUserManager::Instance();
  if (!users) {
    platform::Log::Warning("Play Tools: no user progress to store level {} in", goToLevel);
    return;
  }
  const int current = users->UserData()->CurrentLevel();
  // The override takes a difference, not a level: from stored level 3 to level 7 it sends 4. It
  // goes out before the reload, which has to find the new level stored.
  Dispatch(ForceOverrideUserLevelEvent(goToLevel - current));
  Dispatch(ForceReloadLevelEvent{});
}

namespace {
// Gives the saver a type of its own to be looked up by in the runtime's services. Kept there, it
// does not depend on this component's lifetime.
struct ReplaySaverSlot {
  PlayToolsDebugMenu::ReplaySaver saver;
};
}  // namespace

void PlayToolsDebugMenu::SetReplaySaver(ReplaySaver saver) {
  platform::Runtime::Current().services().Get<ReplaySaverSlot>().saver = std::move(saver);
}

// An empty saver means that none was registered for this run. Both failures show the same toast;
// the reason goes to the log only.
void PlayToolsDebugMenu::SaveReplay() {
  const ReplaySaver& saver = platform::Runtime::Current().services().Get<ReplaySaverSlot>().saver;
  if (!saver) {
    platform::Log::Warning("Save Replay: this run keeps no replay");
    platform::Toast::Show(REPLAY_NOT_SAVED);
    return;
  }
  auto saved = saver();
  if (!saved) {
    platform::Log::Error("Save Replay: {}", saved.error());
    platform::Toast::Show(REPLAY_NOT_SAVED);
    return;
  }
  platform::Toast::Show("Replay saved: " + saved.value());
}

void PlayToolsDebugMenu::Describe(platform::TypeDescription<PlayToolsDebugMenu>& type) {
  type.Required("colliderOutlines", &PlayToolsDebugMenu::colliderOutlines)
      .Invokable<&PlayToolsDebugMenu::StepFrame>("StepFrame")
      .Invokable<&PlayToolsDebugMenu::GoToLevel>("GoToLevel")
      .Invokable<&PlayToolsDebugMenu::SaveReplay>("SaveReplay");
}
