#pragma once
// ReplayRecorder: writes a replay (app/Replay.h) of the run as it goes.
//
// The runner calls BeforeStep once the frame's input is queued (by the window, the script
// and the bot) and AfterStep once the frame has run; scripts report what they do to the
// game directly with Action. Every line is written and flushed as its frame ends, so a
// killed run leaves a replay of every frame before the kill. Every 60 frames it writes the
// state's hash, also traced as `replay_hash` while it writes a file.
//
// It also keeps the replay in memory for "Save Replay", from the start of the run (a replay
// can only be played from a run's start) while that copy stays within MEMORY_BYTES; a run
// that outgrows it keeps its file, if it has one, but can no longer be saved from memory.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "platform/base/Result.h"

namespace platform {
class Engine;
}

namespace app {

class ReplayRecorder {
 public:
  static constexpr std::size_t MEMORY_BYTES = 8u << 20;
  static constexpr int HASH_EVERY = 60;  // frames

  // header: the build, seed, size, options and settings the run starts from.
  explicit ReplayRecorder(Replay header);
  ~ReplayRecorder();
  ReplayRecorder(const ReplayRecorder&) = delete;
  ReplayRecorder& operator=(const ReplayRecorder&) = delete;

  // Writes to this file too (made anew); fails when it cannot be opened.
  platform::Result<void> OpenFile(const std::string& path);
  // Right after the run's clipboard is set up: reads of it are recorded from now on.
  void Attach(platform::Engine& engine);

  // Something a script did to the game directly (press, invoke, load), before the frame.
  void Action(ReplayEvent::Kind kind, const std::string& text);
  void BeforeStep(platform::Engine& engine);
  void AfterStep(platform::Engine& engine, float dt);
  // The run's end: the end line.
  void Finish(std::int64_t frames);

  // The run kept in memory, as the text of a replay file. Fails when the run outgrew it.
  platform::Result<std::string> Text() const;
  // Writes the run kept in memory as a replay file. Fails when the run outgrew the memory
  // copy or the file cannot be written.
  platform::Result<void> Save(const std::string& path) const;
  std::size_t memoryBytes() const { return memoryBytes_; }
  bool memoryFull() const { return memoryFull_; }

 private:
  void Write(const std::string& line);

  Replay header_;
  ReplayFrame pending_;
  int width_ = 0, height_ = 0;  // the screen size last recorded
  std::FILE* file_ = nullptr;
  std::vector<std::string> memory_;  // every line, the header first
  std::size_t memoryBytes_ = 0;
  bool memoryFull_ = false;
};

}  // namespace app
