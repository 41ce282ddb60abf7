/*
 * Turns a live run into replay lines, kept in memory and, once OpenFile succeeds, in a file too.
 * Events gather in pending_: actions and clipboard reads are added as they happen, BeforeStep adds
 * what is queued in the engine, and AfterStep writes the frame line, empties pending_ and adds a
 * hash line when one is due. All lines pass through Write, beginning with the header from the
 * constructor.
 */
#include "app/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "app/ReplayClipboard.h"
#include "app/ReplayState.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Trace.h"

namespace app {

using platform::Result;

ReplayRecorder::ReplayRecorder(Replay header) : header_(std::move(header)) {
  // Starting from the header's size means BeforeStep records a Size event only once the screen
  // differs from it.
  width_ = header_.width;
  height_ = header_.height;
  Write(Replay::HeaderLine(header_));
}

ReplayRecorder::~ReplayRecorder() {
  if (file_) std::fclose(file_);
}

Result<void> ReplayRecorder::OpenFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return Result<void>::Fail(path + ": cannot be written (" + std::strerror(errno) + ")",
                              platform::ErrorKind::CannotOpen);
  // The previous file is closed only after the new one has opened, so a failed open leaves the
  // recording as it was.
  if (file_) std::fclose(file_);
  file_ = file;
  // Catches the file up with the lines written before it was opened, header first. This relies on
  // the memory copy still being there: memory_ is empty once the run has outgrown MEMORY_BYTES.
  for (const std::string& line : memory_) std::fputs(line.c_str(), file_);
  std::fflush(file_);
  return {};
}

void ReplayRecorder::Attach(platform::Engine& engine) {
  // The callback holds this recorder's address, so the recorder must outlive every read made
  // through the clipboard. A read during a step lands in pending_ before AfterStep writes it, and
  // so belongs to that frame's line.
  engine.runtime().SetClipboard(
      std::make_unique<ReplayClipboard>(engine.runtime().TakeClipboard(), [this](const std::string& text) {
        ReplayEvent read;
        read.kind = ReplayEvent::Kind::Clipboard;
        read.text = text;
        pending_.events.push_back(std::move(read));
      }));
}

void ReplayRecorder::Action(ReplayEvent::Kind kind, const std::string& text) {
  ReplayEvent action;
  action.kind = kind;
  action.text = text;
  pending_.events.push_back(std::move(action));
}

void ReplayRecorder::BeforeStep(platform::Engine& engine) {
  using Kind = ReplayEvent::Kind;
  // Stamped before the step, because the player compares it with the frame count before its own
  // step.
  pending_.frame = engine.time().frameCount;
  const auto& screen = engine.screen();
  if (screen.width != width_ || screen.height != height_) {
    width_ = screen.width;
    height_ = screen.height;
    ReplayEvent size;
    size.kind = Kind::Size;
    size.id = width_;
    size.value = height_;
    pending_.events.push_back(size);
  }
  // The pause and the input queues are only looked at here, not emptied, so the engine still gets
  // them in its step.
  if (const auto& pause = engine.runtime().application().pendingPause) {
    ReplayEvent event;
    event.kind = Kind::Pause;
    event.flag = *pause;
    pending_.events.push_back(event);
  }
  const auto& input = engine.input();
  for (const auto& key : input.queuedKeys()) {
    ReplayEvent event;
    // Typed text shares the queue with keys, marked by the key None; one pass over it keeps keys
    // and text in their relative order.
    if (key.key == platform::KeyCode::None) {
      event.kind = Kind::Text;
      event.text = key.text;
    } else {
      event.kind = Kind::Key;
      event.id = static_cast<int>(key.key);
      event.flag = key.down;
    }
    pending_.events.push_back(std::move(event));
  }
  for (const auto& pointer : input.queuedPointers()) {
    ReplayEvent event;
    event.kind = Kind::Pointer;
    event.id = pointer.id;
    event.phase = pointer.phase;
    event.position = pointer.position;
    pending_.events.push_back(event);
  }
  // A zero scroll is left out, otherwise every idle headless frame would have an event and get a
  // line.
  if (const platform::Vector2 scroll = input.queuedScroll(); scroll.x != 0.0f || scroll.y != 0.0f) {
    ReplayEvent event;
    event.kind = Kind::Wheel;
    event.position = scroll;
    pending_.events.push_back(event);
  }
}

void ReplayRecorder::AfterStep(platform::Engine& engine, float dt) {
  if (!header_.headless) pending_.dt = dt;  // a headless frame is 1/60 s exactly, whatever dt says
  // In a window dt is set, so each frame gets a line; a headless frame gets one only if it has
  // events.
  if (!pending_.events.empty() || pending_.dt) Write(Replay::FrameLine(pending_));
  pending_ = ReplayFrame{};
  const int frame = engine.time().frameCount;
  // Counts 60, 120 and so on are hashed; 0 also divides evenly, hence the first test.
  if (frame > 0 && frame % HASH_EVERY == 0) {
    const ReplayHash hash = HashReplayState(engine);
    Write(Replay::HashLine(hash));
    // Traced while recording to a file; the copy kept in memory for Save Replay leaves the
    // trace of an ordinary run as it was.
    if (file_) platform::TraceEvent("replay_hash").Int("frame", hash.frame).String("hash", hash.hash);
  }
}

void ReplayRecorder::Finish(std::int64_t frames) { Write(Replay::EndLine(frames)); }

void ReplayRecorder::Write(const std::string& line) {
  if (file_) {
    std::fputs(line.c_str(), file_);
    std::fflush(file_);
  }
  if (memoryFull_) return;
  // The limit is 8 << 20 = 8388608 bytes. A line that would pass it drops the whole copy, and
  // memoryFull_ keeps later lines out, so memory never holds a replay with a gap. The file is
  // written above, before this check, and is not affected.
  if (memoryBytes_ + line.size() > MEMORY_BYTES) {
    memoryFull_ = true;
    memory_.clear();
    memory_.shrink_to_fit();
    memoryBytes_ = 0;
    return;
  }
  memory_.push_back(line);
  memoryBytes_ += line.size();
}

Result<std::string> ReplayRecorder::Text() const {
  if (memoryFull_) {
    return Result<std::string>::Fail("this run is longer than the " + std::to_string(MEMORY_BYTES >> 20) +
                                     " MiB a replay keeps in memory; record long runs with --record");
  }
  std::string text;
  text.reserve(memoryBytes_);
  for (const std::string& line : memory_) text += line;
  return Result<std::string>::Ok(std::move(text));
}

Result<void> ReplayRecorder::Save(const std::string& path) const {
  auto text = Text();
  if (!text) return Result<void>::Fail(text);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file)
    return Result<void>::Fail(path + ": cannot be written (" + std::strerror(errno) + ")",
                              platform::ErrorKind::CannotOpen);
  bool ok = std::fwrite(text.value().data(), 1, text.value().size(), file) == text.value().size();
  // fclose stands first so that it runs even after a short write; it also flushes buffered data,
  // so its failure counts as a failed save.
  ok = std::fclose(file) == 0 && ok;
  if (!ok) return Result<void>::Fail(path + ": could not be written whole (" + std::strerror(errno) + ")");
  return {};
}

}  // namespace app
