#pragma once
// Runtime: the state of one run behind the static facades Time, Input, Random, Screen,
// Application, Clipboard, Audio, Haptics and TraceEvent, and the actions posted for the next frame.
//
// The Engine owns one, makes it current while it runs and advances it at step 1 of every
// frame. The facades reach it through Runtime::Current(); only the engine's own frame
// code and tests read it directly.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/Callback.h"
#include "platform/base/CurrentInstance.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/ClipboardBackend.h"
#include "platform/runtime/Haptics.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/RunServices.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Trace.h"

namespace platform {

class Runtime : public CurrentInstance<Runtime> {
 public:
  Runtime(std::uint32_t seed, int screenWidth, int screenHeight);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  TimeState& time() { return time_; }
  InputState& input() { return input_; }
  XorShift128& random() { return random_; }
  ScreenState& screen() { return screen_; }
  ApplicationState& application() { return application_; }
  Trace& trace() { return trace_; }
  ClipboardBackend& clipboard() { return *clipboard_; }
  // The game's plain managers of this run (RunServices); freed before the rest of the run.
  RunServices& services() { return services_; }
  // Replaces the clipboard (a memory clipboard until then). Not null.
  void SetClipboard(std::unique_ptr<ClipboardBackend> clipboard);
  // Gives the clipboard up (to wrap it: a replay records what reads of it return) and
  // leaves a memory clipboard in its place.
  std::unique_ptr<ClipboardBackend> TakeClipboard();
  // The sound and the vibration (NullAudio and NullHaptics until a window replaces them).
  AudioState& audio() { return audio_; }
  HapticsState& haptics() { return haptics_; }

  // Runs action at step 1 of the next frame, on the main thread: how platform services
  // (a system prompt, say) answer later without reaching into the middle of a frame.
  void Post(Action action) { posted_.push_back(std::move(action)); }
  // Step 1: runs the actions posted before this call; those they post wait a frame.
  void RunPosted();

 private:
  TimeState time_;
  InputState input_;
  XorShift128 random_;
  ScreenState screen_;
  ApplicationState application_;
  Trace trace_;
  std::vector<Action> posted_;
  std::unique_ptr<ClipboardBackend> clipboard_;
  AudioState audio_;
  HapticsState haptics_;
  RunServices services_;  // last member: its managers go first, while the rest still stands
};

}  // namespace platform
