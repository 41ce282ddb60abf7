#pragma once
// AutoplayBot: plays the game with real pointer input, as a player's finger would.
//
// Modes: "win" steers into hazards until the figure dies; "lose" steers around them to the
// goal; "alternate" wins and loses in turn, starting with a win; "off" lets go. After the
// outcome it presses the end-of-level popup's button (a pointer down and up on it) and
// plays the next level, until its mode is "off". A popup open before play (the title) is
// tapped away the same way.
//
// It acts only through injected pointer events (taken at the next frame's step 1), and only
// where a person could: it presses on the input surface once nothing covers it (no fade,
// no popup), holds the pointer for the whole level and drags sideways, and taps a popup's
// button once the popup has finished opening. What it reads is what a player sees: where
// the figure, the hazards and the goal are, and where the steering target is.
//
// Trace: `autoplay` (mode) when the mode is set, and (mode, level, goal) when it starts
// playing a level: level is the stored level number, goal "win" or "lose".

#include <optional>
#include <string>

#include "platform/base/Math.h"
#include "platform/objects/Ref.h"

class GameplayManager;

namespace app {

class AutoplayBot {
 public:
  enum class Mode { Off, Win, Lose, Alternate };

  // nullopt for a name that is not a mode.
  static std::optional<Mode> ModeFromName(const std::string& name);
  static const char* ModeName(Mode mode);

  void SetMode(Mode mode);
  Mode mode() const { return mode_; }

  // Call before every frame of the run.
  void BeforeFrame();

 private:
  enum class Phase { WaitLevel, Play, WaitPopup, Pressed };

  void Play(GameplayManager& manager);
  void PressPopupButton();
  // The world x to steer to now.
  float ChooseX(const GameplayManager& manager, platform::Vector3 figure, bool toWin) const;
  void Release();

  Mode mode_ = Mode::Off;
  Phase phase_ = Phase::WaitLevel;
  Phase afterRelease_ = Phase::WaitPopup;  // where a tap on a popup's button leads once let go
  platform::Ref<GameplayManager> level_;   // the level being played
  bool playToWin_ = true;
  bool nextAlternateWins_ = true;
  bool holding_ = false;
  bool dragging_ = false;  // the held pointer has moved past the drag threshold
  platform::Vector2 finger_{0.0f};
  platform::Vector2 pressedAt_{0.0f};
  platform::Vector2 seenMin_{-1.0f};  // the popup button's screen rectangle last frame
  platform::Vector2 seenSize_{0.0f};
};

}  // namespace app
