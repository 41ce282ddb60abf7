/*
 * Carries one run through three stages: Start prepares the engine, Frame steps it, and Finish
 * closes it down and gives the exit code. Start follows one of two paths. An ordinary run takes
 * its input from the script, the autoplay bot and the host, and a recorder notes it for later
 * saving; a replay run takes its options, settings and frame lengths from a recorded file and
 * bypasses script and bot. So after a successful Start exactly one of recorder_ and replayer_ is
 * set, and the other methods branch on that. Start must succeed before Frame or Finish is called,
 * since both dereference engine_.
 */
#include "app/Runner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CameraDump.h"
#include "app/ComponentTypes.h"
#include "app/ControlSteps.h"
#include "app/MemoryDump.h"
#include "app/ObjectsDump.h"
#include "app/PlayerDump.h"
#include "app/SettingsSetup.h"
#include "app/StartupScene.h"
#include "app/UiDump.h"
#include "debugmenu/ReziDozivImplementation.h"
#include "gameplay/PlayToolsDebugMenu.h"
#include "platform/base/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/data/SettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/BuildInfo.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/FileClipboard.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Trace.h"

namespace app {

namespace {
// Shared by all Runner objects, and atomic because the request can come from outside the frame
// loop. Start clears it, so a stop requested before Start has no effect.
std::atomic<bool> stopRequested{false};

// The replay in a file, read whole (within the reader's bound) and checked.
platform::Result<Replay> ReadReplayFile(const std::string& path) {
  using R = platform::Result<Replay>;
  // The overloads that take ec report file system errors through it instead of throwing, so a
  // folder without access ends in a Result like the other failures.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    return R::Fail(
        "the --replay file " + path + (std::filesystem::exists(path, ec) ? " is not a file" : " does not exist"),
        platform::ErrorKind::CannotOpen);
  }
  // Checked before reading, so an oversized file never reaches memory. When the size cannot be
  // read, file_size returns the largest value of its type, and the file is refused here as well.
  // The shift by 20 turns bytes into MiB for the message: 16777216 >> 20 is 16.
  if (std::filesystem::file_size(path, ec) > Replay::MAX_BYTES) {
    return R::Fail(path + ": larger than " + std::to_string(Replay::MAX_BYTES >> 20) +
                   " MiB: not a replay this game wrote");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return R::Fail("the --replay file " + path + " cannot be read", platform::ErrorKind::CannotOpen);
  std::ostringstream text;
  text << in.rdbuf();
  return Replay::Read(text.str(), path);
}

// "Save Replay": the run so far, as a replay named by the local date and time.
std::string ReplayFileName(const char* suffix = "") {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The format yields 15 characters (8 digits, a dash, 6 digits) plus the terminating zero, so 32
  // is ample.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return std::string("replay-") + stamp + suffix + ".replay";
}

// The replay written beside the settings store (in the working folder when the store lives
// in memory), under a name no file there has yet.
platform::Result<std::string> SaveReplayBesideStore(const ReplayRecorder& recorder,
                                                    const std::filesystem::path& store) {
  // A store path without a folder has an empty parent_path, and the replay then also lands in the
  // working folder.
  const std::filesystem::path folder = store.empty() ? std::filesystem::path(".") : store.parent_path();
  std::filesystem::path path = folder / ReplayFileName();
  std::error_code ec;
  // The first name has no suffix, and clashes count up from 2: "-2", "-3" and so on, placed before
  // ".replay". This matters when two saves fall within the same second. The time stamp is taken
  // anew on each pass.
  for (int n = 2; std::filesystem::exists(path, ec); ++n) {
    path = folder / ReplayFileName(("-" + std::to_string(n)).c_str());
  }
  if (auto saved = recorder.Save(path.string()); !saved) return platform::Result<std::string>::Fail(saved);
  platform::Log::Info("Save Replay: wrote {}", path.string());
  return platform::Result<std::string>::Ok(path.filename().string());
}

// The replay handed to the run's writer (the browser's download).
platform::Result<std::string> SaveReplayTo(const Runner::ReplayWriter& writer, const ReplayRecorder& recorder) {
  auto text = recorder.Text();
  if (!text) return platform::Result<std::string>::Fail(text);
  const std::string name = ReplayFileName();
  if (auto written = writer(name, text.value()); !written) return platform::Result<std::string>::Fail(written);
  platform::Log::Info("Save Replay: handed over {} ({} bytes)", name, text.value().size());
  return platform::Result<std::string>::Ok(name);
}

// Translates the names ScriptPlayer reports to its observer ("press", "invoke", "load"). Whatever
// is not one of the first two becomes Load, so a new kind of action needs its own line here.
ReplayEvent::Kind ActionKind(const std::string& kind) {
  if (kind == "press") return ReplayEvent::Kind::Press;
  if (kind == "invoke") return ReplayEvent::Kind::Invoke;
  return ReplayEvent::Kind::Load;
}

// Folds the upper half of the clock count into the lower half, so that both influence the 32-bit
// seed. For a count of 0x100000002 the halves are 1 and 2, and the seed is 3.
std::uint32_t ClockSeed() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(now ^ (now >> 32));
}
}  // namespace

// Just sets the flag. Frame looks at it before the next step, so a frame under way is completed.
void Runner::RequestStop() { stopRequested = true; }

// The step kinds are registered here, ahead of Start, because Start hands player_.kinds() to
// Script::Load, which refuses a line whose kind is not yet known.
Runner::Runner(Options options) : options_(std::move(options)), dataScenes_(std::make_unique<platform::DataScenes>()) {
  AddSettingsSteps(player_);
  AddCameraDump(player_);
  AddPlayerDump(player_);
  AddObjectsDump(player_);
  AddUiDump(player_);
  AddMemoryDump(player_);
  AddControlSteps(player_);
  player_.AddStep("autoplay", [this](const nlohmann::json& step) {
    using StepResult = ScriptPlayer::StepResult;
    const auto& name = step["autoplay"];
    // A value that is not a string and a string that names no mode both end up as nullopt, so one
    // message covers both.
    const auto mode = name.is_string() ? AutoplayBot::ModeFromName(name.get<std::string>()) : std::nullopt;
    if (!mode) return StepResult::Fail("autoplay must be \"win\", \"lose\", \"alternate\" or \"off\"");
    bot_.SetMode(*mode);
    return StepResult();
  });
  // ScriptPlayer reports an action after it succeeded, so failed steps are not recorded. The
  // observer is installed once for the Runner's whole life, while the recorder exists for one run
  // at a time and not in replays, hence the null check.
  player_.SetActionObserver([this](const std::string& kind, const std::string& argument) {
    if (recorder_) recorder_->Action(ActionKind(kind), argument);
  });
}

// Defined here rather than in the header, where Engine is an incomplete type that unique_ptr could
// not delete.
Runner::~Runner() = default;

int Runner::Run() {
  // When Start fails there is nothing to finish: its code is returned and Finish is not called.
  if (const auto code = Start()) return *code;
  while (Frame()) {
  }
  return Finish();
}

// The order matters throughout. Replay values replace the options before the engine is built from
// them, the trace opens before the first event, the settings store opens before its values go into
// the recording's header, and the recorder is attached before the start-up scene loads.
std::optional<int> Runner::Start() {
  stopRequested = false;
  exitCode_ = 0;
  recorder_.reset();
  replayer_.reset();
  if (!options_.replay.empty()) {
    // The run starts as the recorded one did: its seed, screen, options and settings.
    auto replay = ReadReplayFile(options_.replay);
    // Returns directly instead of through fail, as there is no engine to free yet.
    if (!replay) {
      std::fprintf(stderr, "tumblekin: %s\n", replay.error().c_str());
      return 1;
    }
    options_.seed = replay->seed;
    options_.width = replay->width;
    options_.height = replay->height;
    options_.debugDemo = replay->options.debugDemo;
    options_.debugMenu = replay->options.debugMenu;
    options_.platform = replay->options.platform;
    options_.trackingAnswer = replay->options.trackingAnswer;
    options_.dpi = replay->options.dpi;
    // The order is top, right, bottom, left, the same as where the header is filled in further
    // down. The two places must agree, or a replay would run with a rotated safe area.
    options_.safeTop = replay->options.safeArea[0];
    options_.safeRight = replay->options.safeArea[1];
    options_.safeBottom = replay->options.safeArea[2];
    options_.safeLeft = replay->options.safeArea[3];
    replayer_ = std::make_unique<ReplayPlayer>(std::move(replay).value());
  }
  platform::EngineOptions engineOptions;
  engineOptions.headless = host_ == nullptr;
  engineOptions.screenWidth = options_.width;
  engineOptions.screenHeight = options_.height;
  // Without a given seed the clock provides one. The value chosen here also goes into the
  // recording's header, so an unseeded run can be replayed too.
  engineOptions.seed = options_.seed ? *options_.seed : ClockSeed();
  engine_ = std::make_unique<platform::Engine>(engineOptions);
  // Every early return frees the engine again, as leaving the run's scope did.
  const auto fail = [this](int code) -> std::optional<int> {
    engine_.reset();
    return code;
  };
  platform::Engine& engine = *engine_;
  if (host_) host_->Attach(engine);  // a window sets the display's density
  // Comes after Attach so that a density given in the options replaces the one the window set.
  if (options_.dpi) platform::Screen::SetDpi(*options_.dpi);
  platform::Screen::SetSafeArea({options_.safeTop, options_.safeRight, options_.safeBottom, options_.safeLeft});
  if (replayer_) {
    // The game sees the recorded screen, whatever the window's size.
    engine.screen().width = options_.width;
    engine.screen().height = options_.height;
    replayer_->Attach(engine);  // reads give what the recording read; nothing reaches the real clipboard
  } else if (!options_.clipboard.empty()) {
    // --clipboard wins over the system clipboard, so that windowed scripted runs can use it too.
    platform::Clipboard::SetBackend(std::make_unique<platform::FileClipboard>(options_.clipboard));
  }

  platform::Analytics::Reset();
  platform::Analytics::SetTrackingAnswer(*platform::TrackingAuthorizationFromName(options_.trackingAnswer));
  if (!options_.platform.empty()) {
    platform::Application::SetPlatform(*platform::RuntimePlatformFromName(options_.platform));
  }
  if (!options_.trace.empty() && !engine.trace().Open(options_.trace)) return fail(1);
  // A different build is no reason to refuse: the replay goes on, and a real difference shows
  // later as a divergence with exit code 4.
  if (replayer_ && replayer_->replay().build != platform::BuildInfo::text()) {
    platform::Log::Warning("{} was recorded by build {}; this is build {}: it may play differently", options_.replay,
                           replayer_->replay().build.empty() ? "(unnamed)" : replayer_->replay().build,
                           platform::BuildInfo::text());
  }

  if (!options_.assets.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options_.assets, ec)) {
      std::fprintf(stderr, "tumblekin: the --assets folder %s %s\n", options_.assets.c_str(),
                   std::filesystem::exists(options_.assets, ec) ? "is not a folder" : "does not exist");
      return fail(1);
    }
    platform::Assets::SetRoot(options_.assets);
  } else {
    std::error_code ec;
    // The link to the running executable exists on Linux. When it cannot be read, the search gets
    // an empty path instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto found = platform::Assets::FindDefaultRoot(ec ? std::filesystem::path() : exe);
    // Finding no folder is only a warning at this point. The check for the start-up scene below
    // decides whether the run can go on.
    if (found.empty()) {
      platform::Log::Warning(
          "no assets folder found (looked for ./assets, then for assets in the executable's folder and "
          "one and two folders above it); use --assets");
    } else {
      platform::Assets::SetRoot(found);
    }
  }

  // A screenshot step that somebody has already registered is left in place, since AddStep would
  // replace it.
  if (!host_ && !player_.kinds().count("screenshot")) {
    // Known, so that a script written for windowed runs fails at its step with the reason.
    player_.AddStep("screenshot", [](const nlohmann::json&) {
      return ScriptPlayer::StepResult::Fail(
          "screenshot needs a window, and this run is headless (run without --headless; "
          "where there is no display, under xvfb-run)");
    });
  }
  if (!options_.script.empty()) {
    auto script = Script::Load(options_.script, player_.kinds());
    if (!script) {
      std::fprintf(stderr, "tumblekin: %s\n", script.error().c_str());
      // A script that cannot be opened counts as a run that could not start (1), while one with
      // bad contents counts as a bad step (3).
      return fail(script.kind() == platform::ErrorKind::CannotOpen ? 1 : 3);
    }
    player_.SetScript(std::move(script).value());
  }

  platform::TraceEvent("run_started").Int("seed", engineOptions.seed);
  if (replayer_) {
    // A replay works on a copy of the recorded settings in memory, so it neither reads nor changes
    // the player's own store.
    engine.SetSettingsStore(platform::SettingsStore::InMemory(replayer_->replay().prefs));
  } else {
    OpenSettingsStore(engine, options_.prefs);
    Replay header;
    header.build = platform::BuildInfo::text();
    header.seed = engineOptions.seed;
    // Size, density and safe area are read back from the engine rather than from the options,
    // because Attach may have changed them and the replay needs what the game really saw.
    header.width = engine.screen().width;
    header.height = engine.screen().height;
    header.headless = host_ == nullptr;
    header.options = {options_.debugDemo,
                      options_.debugMenu,
                      options_.platform,
                      options_.trackingAnswer,
                      engine.screen().dpi,
                      {engine.screen().safeArea.top, engine.screen().safeArea.right, engine.screen().safeArea.bottom,
                       engine.screen().safeArea.left}};
    header.prefs = engine.settings().Values();
    recorder_ = std::make_unique<ReplayRecorder>(std::move(header));
    recorder_->Attach(engine);
    // The destination is chosen when the saver is called: the writer if one was set, otherwise the
    // folder of the settings store.
    PlayToolsDebugMenu::SetReplaySaver([this] {
      return replayWriter_ ? SaveReplayTo(replayWriter_, *recorder_)
                           : SaveReplayBesideStore(*recorder_, engine_->settings().path());
    });
    if (!options_.record.empty()) {
      if (auto opened = recorder_->OpenFile(options_.record); !opened) {
        std::fprintf(stderr, "tumblekin: the --record file %s\n", opened.error().c_str());
        return fail(1);
      }
    }
  }
  RegisterComponentTypes();
  engine.scenes().SetSceneSource(dataScenes_.get());
  // Looked up before loading so that a missing scene, often a wrong assets folder, gets a
  // different message from a scene that exists but does not load.
  if (!engine.scenes().HasScene(STARTUP_SCENE)) {
    std::fprintf(stderr, "tumblekin: no start-up scene: %s is missing (is --assets right?)\n",
                 (platform::Assets::Root() / platform::DataScenes::PathOf(STARTUP_SCENE)).c_str());
    return fail(1);
  }
  if (!engine.scenes().LoadScene(STARTUP_SCENE)) {
    std::fprintf(stderr, "tumblekin: the start-up scene %s does not load (the error is above)\n",
                 (platform::Assets::Root() / platform::DataScenes::PathOf(STARTUP_SCENE)).c_str());
    return fail(1);
  }
  if (options_.debugDemo) {
    // After the menu in creation order, so its pages follow the built-in ones.
    platform::GameObject* demo = platform::GameObject::Create("DebugDemo");
    demo->AddComponent<ReziDozivImplementation>();
    platform::DontDestroyOnLoad(demo);
  }
  if (options_.debugMenu) {
    // Asked for after the scene has loaded, because the page comes with that scene. Without it the
    // run continues with the menu closed.
    if (PlayToolsDebugMenu* tools = PlayToolsDebugMenu::Instance()) {
      tools->OpenMenuWhenBuilt();
    } else {
      platform::Log::Warning(
          "--debug-menu: the start-up scene has no Play Tools page to wait for; the menu stays closed");
    }
  }
  if (!options_.autoplay.empty()) bot_.SetMode(*AutoplayBot::ModeFromName(options_.autoplay));

  return std::nullopt;
}

// The tests that can end the run come before any input is fed or time passes, so a false from them
// leaves the engine unstepped. With --frames 10, the call that finds frameCount at 10 returns
// false.
bool Runner::Frame() {
  platform::Engine& engine = *engine_;
  if (options_.frames && engine.time().frameCount >= *options_.frames) return false;
  if (stopRequested || platform::Application::isQuitRequested()) return false;
  if (host_ && !host_->PumpEvents()) return false;
  // Leaves before the script and the bot get their turn: in a replay their effects are already
  // part of the recording, and running them would apply them twice.
  if (replayer_) return ReplayFrame(engine);
  // Window events, script and bot are handled in this order ahead of Step, so that what they feed
  // in is there for the coming frame.
  const auto status = player_.BeforeFrame(engine);
  bot_.BeforeFrame();
  if (status == ScriptPlayer::Status::Failed) {
    platform::Log::Error("{}", player_.error());  // on standard error and in the trace
    exitCode_ = 3;
    return false;
  }
  // A finished script ends the run unless --frames asks for more.
  if (status == ScriptPlayer::Status::Finished && !options_.script.empty() && !options_.frames) return false;
  // Headless frames have a fixed length that does not depend on the speed of the machine.
  const float dt = host_ ? host_->WaitForNextFrame() : platform::Engine::HEADLESS_FRAME_TIME;
  // The two recorder calls enclose the step, and the second passes on the frame length a replay
  // must use. The recorder is not null here, because replay runs have left above.
  recorder_->BeforeStep(engine);
  engine.Step(dt);
  recorder_->AfterStep(engine, dt);
  return true;
}

// Plays one recorded frame. Reaching the end of the recording ends the run with the exit code
// still 0, while a mismatch found after the step sets it to 4.
bool Runner::ReplayFrame(platform::Engine& engine) {
  if (replayer_->Done(engine)) return false;
  const double dt = replayer_->BeforeStep(engine);
  if (host_) host_->WaitForNextFrame();  // paced as a window is; the game sees the recorded length
  engine.StepExactly(dt);
  if (!replayer_->AfterStep(engine)) {
    platform::Log::Error("{}", replayer_->Diverged());  // on standard error and in the trace
    exitCode_ = 4;
    return false;
  }
  return true;
}

int Runner::Finish() {
  platform::Engine& engine = *engine_;
  // The host finishes first, while the engine it was attached to still exists.
  if (host_) host_->Finish();
  engine.settings().Checkpoint();  // quitting is a safe point (closing the store folds in the rest)
  platform::TraceEvent("run_ended").Int("frames", engine.time().frameCount);
  if (recorder_) recorder_->Finish(engine.time().frameCount);
  // run_ended is the file's last line: what the teardown does (components putting things back
  // as they are disabled, the time scale among them) is no part of the run.
  engine.trace().Close();
  engine_.reset();  // first: the engine's clipboard reports its reads to the recorder
  recorder_.reset();
  replayer_.reset();
  return exitCode_;
}

}  // namespace app
