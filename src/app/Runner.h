#pragma once
// Runner: one run of the game, headless or windowed, from start-up to the last frame.
//
// Makes the engine, registers the scenes, loads the start-up scene, then runs frames until
// --frames is reached, the script ends, the game quits or a stop signal arrives. Writes
// run_started and run_ended to the trace.
//
// Exit codes: 0 a run that ended normally, 1 the run could not start (a file or folder it
// needs cannot be opened: the script, the trace, the assets folder, the start-up scene),
// 2 a usage error, 3 a script step that could not be done, 4 a replay that did not play the
// same (its message says at which frame, and what differed).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/AutoplayBot.h"
#include "app/Options.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRecorder.h"
#include "app/ScriptPlayer.h"

namespace platform {
class Engine;
class DataScenes;
}  // namespace platform

namespace app {

// Paces and feeds windowed frames; headless runs have none.
class FrameHost {
 public:
  virtual ~FrameHost() = default;
  // Right after the run's engine is made: sets its screen size, renderer and clipboard.
  // The engine lives until after Finish().
  virtual void Attach(platform::Engine& engine) = 0;
  // Takes window events into the engine's input; false when the window was closed.
  virtual bool PumpEvents() = 0;
  // Waits for the next frame's turn and returns the real time since the previous frame.
  virtual float WaitForNextFrame() = 0;
  // After the last frame (screenshots and the like).
  virtual void Finish() {}
};

class Runner {
 public:
  explicit Runner(Options options);
  ~Runner();

  ScriptPlayer& script() { return player_; }
  // Not owned; null for headless runs.
  void SetHost(FrameHost* host) { host_ = host; }
  // Where "Save Replay" puts the replay it names (replay-YYYYmmdd-HHMMSS.replay): by default
  // a file of that name beside the settings store; the browser page hands it to the browser
  // as a download instead. Set before Start.
  using ReplayWriter = std::function<platform::Result<void>(const std::string& name, const std::string& text)>;
  void SetReplayWriter(ReplayWriter writer) { replayWriter_ = std::move(writer); }

  // The whole run: Start, then Frame until it returns false, then Finish.
  int Run();
  // The run in pieces, for hosts that must hand control back between frames (the browser
  // calls Frame once per animation frame). Start makes the engine and loads the start-up
  // scene: an exit code when the run cannot start, nothing when frames may follow.
  std::optional<int> Start();
  // One frame; false when the run is over (then Finish gives its exit code).
  bool Frame();
  // Ends the run (screenshots, the store's checkpoint, run_ended) and frees the engine.
  int Finish();
  // The run's engine between Start and Finish, otherwise null.
  platform::Engine* engine() { return engine_.get(); }
  // The run's recording (always made, for "Save Replay"), between Start and Finish.
  ReplayRecorder* recorder() { return recorder_.get(); }

  // Set by SIGINT/SIGTERM: the run ends after the current frame.
  static void RequestStop();

 private:
  Options options_;
  ScriptPlayer player_;
  AutoplayBot bot_;
  FrameHost* host_ = nullptr;
  ReplayWriter replayWriter_;
  bool ReplayFrame(platform::Engine& engine);

  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<ReplayRecorder> recorder_;  // records every run that is not a replay
  std::unique_ptr<ReplayPlayer> replayer_;    // the replay that feeds a --replay run
  int exitCode_ = 0;
  std::unique_ptr<platform::DataScenes> dataScenes_;  // outlives the run's engine
};

}  // namespace app
