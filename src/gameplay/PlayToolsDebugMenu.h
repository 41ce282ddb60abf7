#pragma once
// PlayToolsDebugMenu: the built-in "Play Tools" page, the tester's controls over the running game.
// In order:
//   "Time Scale"             float 0.1..2, default 1: game time per real second
//   "Pause Game"             switch: game time stops
//   "Step Frame"             button: while stopped, one frame of game time at the time scale
//   "Go To Level"            whole number 0..MAX_LEVEL: a stored level (zero-based, as the user
//                            progress keeps it; the HUD shows it plus one)
//   "Go"                     button: that level becomes the stored level and is loaded
//   "Invincible"             switch: hits take no health (DamageManager asks Invincible())
//   "Show Colliders"         switch: shows colliderOutlines (a ColliderOutlines, which render/
//                            draws as every collider's outline)
//   "Pause While Menu Open"  switch, default off: game time stops while the menu is open
//   "Save Replay"            button: writes the run's replay through the run's ReplaySaver
//                            and says in a toast which file it wrote (or that it could not)
//   "Build ..."              the build's version and commit (a divider's caption: no value)
// The values are items like any other: stored under their keys ("DebugFloatTime Scale",
// "DebugToggleInvincible", ...), restored and applied at start, and part of Copy and Paste.
//
// Time: the page writes Time::SetTimeScale only when its own effective scale changes (one of
// its items, or the menu opening or closing while "Pause While Menu Open" is on): 0 while
// stopped, else the time scale. So it leaves alone a scale that other code set meanwhile
// until the tester changes something here.
//
// The page is built 0.1 s after this component's first frame, like the game's own page, and
// the component sits after that page's in the start-up scene, so "Play Tools" comes after the
// game's pages. Main thread only.

#include <functional>
#include <string>

#include "debugmenu/DebugMenu.h"
#include "debugmenu/ReziDozivPage.h"
#include "platform/base/Result.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class PlayToolsDebugMenu : public platform::Component {
 public:
  static constexpr const char* PAGE_TITLE = "Play Tools";
  static constexpr float BUILD_DELAY_SECONDS = 0.1f;
  static constexpr int MAX_LEVEL = 99;
  static constexpr const char* REPLAY_NOT_SAVED = "Couldn't save the replay";

  // What "Save Replay" does in this run: writes the replay and gives the file's name, or
  // fails saying why. The runner sets it for the run (RunServices); without one the button
  // says it could not save.
  using ReplaySaver = std::function<platform::Result<std::string>()>;
  static void SetReplaySaver(ReplaySaver saver);

  // The last one created; null until one exists or once it is destroyed.
  static PlayToolsDebugMenu* Instance();

  ReziDozivPage* Page() const { return page.Get(); }
  bool Invincible() const { return invincible; }
  bool Stopped() const { return pauseGame || (pauseWhileMenuOpen && menuOpen); }
  float TimeScaleSetting() const { return timeScale; }

  // One frame of game time at the time scale, when stopped; nothing otherwise.
  void StepFrame();
  // The "Go To Level" value becomes the stored level; the level is reloaded.
  void GoToLevel();
  void SaveReplay();
  // Opens the menu once this page is built, when every page built at start exists (--debug-menu).
  void OpenMenuWhenBuilt();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<PlayToolsDebugMenu>& type);

 private:
  void Build();
  void OnTimeScaleChanged(float value);
  void OnPauseGameChanged(bool on);
  void OnGoToLevelChanged(int value) { goToLevel = value; }
  void OnInvincibleChanged(bool on) { invincible = on; }
  void OnShowCollidersChanged(bool on);
  void OnPauseWhileMenuOpenChanged(bool on);
  void OnDebugMenuOpened(bool open);
  void ApplyTimeScale();

  platform::Ref<platform::GameObject> colliderOutlines;  // scene reference
  platform::Ref<DebugMenu> debugMenu;                    // DebugMenu::Instance() at Start
  platform::Ref<ReziDozivPage> page;
  float timeScale = 1.0f;
  bool pauseGame = false;
  int goToLevel = 0;
  bool invincible = false;
  bool pauseWhileMenuOpen = false;
  bool menuOpen = false;
  bool openMenuWhenBuilt = false;
  bool stepping = false;  // a Step Frame's frame is running
  int steppedAt = 0;      // the frame in which it was asked for
  float applied = 1.0f;   // the scale this page last wrote (or found at start)
};
