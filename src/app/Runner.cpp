#include "app/Runner.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/CameraDump.h"
#include "app/ControlSteps.h"
#include "app/ComponentTypes.h"
#include "app/MemoryDump.h"
#include "app/ObjectsDump.h"
#include "app/PlayerDump.h"
#include "app/UiDump.h"
#include "app/SettingsSetup.h"
#include "app/StartupScene.h"
#include "gameplay/PlayToolsDebugMenu.h"
#include "debugmenu/ReziDozivImplementation.h"
#include "platform/data/DataScenes.h"
#include "platform/data/Assets.h"
#include "platform/runtime/Analytics.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Clipboard.h"
#include "platform/runtime/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/FileClipboard.h"
#include "platform/base/Log.h"
#include "platform/data/SettingsStore.h"
#include "platform/runtime/Trace.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"

namespace app {

namespace {
std::atomic<bool> stopRequested{false};

std::uint32_t ClockSeed() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(now ^ (now >> 32));
}
}  // namespace

void Runner::RequestStop() { stopRequested = true; }

Runner::Runner(Options options)
    : options_(std::move(options)), dataScenes_(std::make_unique<platform::DataScenes>()) {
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
    const auto mode = name.is_string() ? AutoplayBot::ModeFromName(name.get<std::string>()) : std::nullopt;
    if (!mode) return StepResult::Fail("autoplay must be \"win\", \"lose\", \"alternate\" or \"off\"");
    bot_.SetMode(*mode);
    return StepResult();
  });
}

Runner::~Runner() = default;

int Runner::Run() {
  if (const auto code = Start()) return *code;
  while (Frame()) {
  }
  return Finish();
}

std::optional<int> Runner::Start() {
  stopRequested = false;
  exitCode_ = 0;
  platform::EngineOptions engineOptions;
  engineOptions.headless = host_ == nullptr;
  engineOptions.screenWidth = options_.width;
  engineOptions.screenHeight = options_.height;
  engineOptions.seed = options_.seed ? *options_.seed : ClockSeed();
  engine_ = std::make_unique<platform::Engine>(engineOptions);
  // Every early return frees the engine again, as leaving the run's scope did.
  const auto fail = [this](int code) -> std::optional<int> {
    engine_.reset();
    return code;
  };
  platform::Engine& engine = *engine_;
  if (host_) host_->Attach(engine);  // a window sets the display's density
  if (options_.dpi) platform::Screen::SetDpi(*options_.dpi);
  platform::Screen::SetSafeArea({options_.safeTop, options_.safeRight, options_.safeBottom, options_.safeLeft});
  // --clipboard wins over the system clipboard, so that windowed scripted runs can use it too.
  if (!options_.clipboard.empty()) {
    platform::Clipboard::SetBackend(std::make_unique<platform::FileClipboard>(options_.clipboard));
  }

  platform::Analytics::Reset();
  platform::Analytics::SetTrackingAnswer(*platform::TrackingAuthorizationFromName(options_.trackingAnswer));
  if (!options_.platform.empty()) {
    platform::Application::SetPlatform(*platform::RuntimePlatformFromName(options_.platform));
  }
  if (!options_.trace.empty() && !engine.trace().Open(options_.trace)) return fail(1);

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
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto found = platform::Assets::FindDefaultRoot(ec ? std::filesystem::path() : exe);
    if (found.empty()) {
      platform::Log::Warning("no assets folder found (looked for ./assets, then for assets in the executable's folder and "
          "one and two folders above it); use --assets");
    } else {
      platform::Assets::SetRoot(found);
    }
  }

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
      return fail(script.kind() == platform::ErrorKind::CannotOpen ? 1 : 3);
    }
    player_.SetScript(std::move(script).value());
  }

  platform::TraceEvent("run_started").Int("seed", engineOptions.seed);
  OpenSettingsStore(engine, options_.prefs);
  RegisterComponentTypes();
  engine.scenes().SetSceneSource(dataScenes_.get());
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
    if (PlayToolsDebugMenu* tools = PlayToolsDebugMenu::Instance()) {
      tools->OpenMenuWhenBuilt();
    } else {
      platform::Log::Warning("--debug-menu: the start-up scene has no Play Tools page to wait for; the menu stays closed");
    }
  }
  if (!options_.autoplay.empty()) bot_.SetMode(*AutoplayBot::ModeFromName(options_.autoplay));

  return std::nullopt;
}

bool Runner::Frame() {
  platform::Engine& engine = *engine_;
  if (options_.frames && engine.time().frameCount >= *options_.frames) return false;
  if (stopRequested || platform::Application::isQuitRequested()) return false;
  if (host_ && !host_->PumpEvents()) return false;
  const auto status = player_.BeforeFrame(engine);
  bot_.BeforeFrame();
  if (status == ScriptPlayer::Status::Failed) {
    platform::Log::Error("{}", player_.error());  // on standard error and in the trace
    exitCode_ = 3;
    return false;
  }
  // A finished script ends the run unless --frames asks for more.
  if (status == ScriptPlayer::Status::Finished && !options_.script.empty() && !options_.frames) return false;
  engine.Step(host_ ? host_->WaitForNextFrame() : platform::Engine::HEADLESS_FRAME_TIME);
  return true;
}

int Runner::Finish() {
  platform::Engine& engine = *engine_;
  if (host_) host_->Finish();
  engine.settings().Checkpoint();  // quitting is a safe point (closing the store folds in the rest)
  platform::TraceEvent("run_ended").Int("frames", engine.time().frameCount);
  // run_ended is the file's last line: what the teardown does (components putting things back
  // as they are disabled, the time scale among them) is no part of the run.
  engine.trace().Close();
  engine_.reset();
  return exitCode_;
}

}  // namespace app
