/*
 * Feeds a recorded run back into the engine, frame by frame. BeforeStep puts the frame's recorded
 * events into the engine and returns the step length, and AfterStep compares a fresh state hash
 * with the recorded one. The cursors nextFrame_ and nextHash_ only move forward through lists
 * sorted by frame, so both calls must keep pace with the engine's frame count from the run's
 * start. A mismatch fills diverged_, which also makes Done true.
 */
#include "app/ReplayPlayer.h"

#include <memory>

#include "app/ReplayClipboard.h"
#include "app/ReplayState.h"
#include "app/ScriptPlayer.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Trace.h"

namespace app {

void ReplayPlayer::Attach(platform::Engine& engine) {
  auto clipboard = std::make_unique<ReplayClipboard>();
  // Taken before the move, since the runtime owns the clipboard afterwards; the pointer is valid
  // only while the runtime keeps it.
  clipboard_ = clipboard.get();
  engine.runtime().SetClipboard(std::move(clipboard));
}

bool ReplayPlayer::Done(platform::Engine& engine) const {
  return !diverged_.empty() || engine.time().frameCount >= replay_.FrameCount();
}

double ReplayPlayer::BeforeStep(platform::Engine& engine) {
  using Kind = ReplayEvent::Kind;
  auto& input = engine.input();
  auto& application = engine.runtime().application();
  input.DiscardQueued();
  application.pendingPause.reset();
  const std::int64_t frame = engine.time().frameCount;
  constexpr double HEADLESS_FRAME = 1.0 / 60.0;
  // A frame without a line is normal, and the cursor then stays put: with lines for frames 0 and
  // 5, frames 1 to 4 return 1/60 and the line for 5 waits.
  if (nextFrame_ >= replay_.frames.size() || replay_.frames[nextFrame_].frame != frame) return HEADLESS_FRAME;
  const ReplayFrame& recorded = replay_.frames[nextFrame_++];
  for (const ReplayEvent& e : recorded.events) {
    platform::Result<void> done;
    switch (e.kind) {
      case Kind::Pointer: input.QueuePointer(e.id, e.phase, e.position); break;
      case Kind::Key: input.QueueKey(static_cast<platform::KeyCode>(e.id), e.flag); break;
      case Kind::Text: input.QueueText(e.text); break;
      case Kind::Wheel: input.QueueScroll(e.position); break;
      case Kind::Pause: application.pendingPause = e.flag; break;
      case Kind::Size:
        engine.screen().width = e.id;
        engine.screen().height = e.value;
        break;
      case Kind::Press: done = ScriptPlayer::Press(e.text); break;
      case Kind::Invoke: done = ScriptPlayer::Invoke(e.text); break;
      case Kind::Load: done = ScriptPlayer::Load(e.text); break;
      case Kind::Clipboard:
        // Queued ahead of the step, so a read during the frame finds its text.
        if (clipboard_) clipboard_->Queue(e.text);
        break;
    }
    // What the recording did could not be done here: the hashes will say where it leads.
    if (!done) platform::Log::Warning("replay, frame {}: {}", frame, done.error());
  }
  return recorded.dt ? static_cast<double>(*recorded.dt) : HEADLESS_FRAME;
}

bool ReplayPlayer::AfterStep(platform::Engine& engine) {
  const std::int64_t frame = engine.time().frameCount;
  while (nextHash_ < replay_.hashes.size() && replay_.hashes[nextHash_].frame < frame) ++nextHash_;
  if (nextHash_ >= replay_.hashes.size() || replay_.hashes[nextHash_].frame != frame) return true;
  const ReplayHash& recorded = replay_.hashes[nextHash_++];
  const ReplayHash now = HashReplayState(engine);
  platform::TraceEvent("replay_hash").Int("frame", now.frame).String("hash", now.hash);
  ++checked_;
  if (now.hash == recorded.hash) return true;
  std::string parts;
  for (const auto& [name, hash] : now.parts) {
    for (const auto& [recordedName, recordedHash] : recorded.parts) {
      if (recordedName == name && recordedHash != hash) parts += (parts.empty() ? "" : ", ") + name;
    }
  }
  // One differing part gives "figure differs", two give "figure, health differ": the comma decides
  // the verb. With no differing part found by name, the general wording is used.
  diverged_ = "replay diverged at frame " + std::to_string(frame) +
              (parts.empty() ? std::string(" (the state's hash differs)")
                             : ": " + parts + " differ" + (parts.find(',') == std::string::npos ? "s" : ""));
  return false;
}

}  // namespace app
