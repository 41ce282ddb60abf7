#pragma once
// ReplayPlayer: plays a replay (app/Replay.h) back in place of live input.
//
// Before each frame it drops whatever live input was queued (a window's events, say),
// gives the game the frame's recorded input and direct actions, and tells the runner the
// frame's recorded length; after it, it checks the state's hash where the recording wrote
// one. The first hash that does not match ends the replay: Diverged() then says
// "replay diverged at frame N" and which parts of the state differed.

#include <cstdint>
#include <string>

#include "app/Replay.h"

namespace platform {
class Engine;
}

namespace app {

class ReplayClipboard;

class ReplayPlayer {
 public:
  explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

  const Replay& replay() const { return replay_; }
  // Right after the run's clipboard is set up: reads give the recorded texts.
  void Attach(platform::Engine& engine);

  // Whether every recorded frame has run.
  bool Done(platform::Engine& engine) const;
  // Before a frame: the recorded input goes in; returns the frame's length in seconds.
  double BeforeStep(platform::Engine& engine);
  // After a frame: false once a hash differs (see Diverged).
  bool AfterStep(platform::Engine& engine);
  const std::string& Diverged() const { return diverged_; }
  int hashesChecked() const { return checked_; }

 private:
  Replay replay_;
  std::size_t nextFrame_ = 0;
  std::size_t nextHash_ = 0;
  ReplayClipboard* clipboard_ = nullptr;  // owned by the engine's runtime
  std::string diverged_;
  int checked_ = 0;
};

}  // namespace app
