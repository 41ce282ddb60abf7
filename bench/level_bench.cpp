// Level frame: one headless frame of a shipped level in play, started as a run starts it
// (start-up scene, then the level the stored progress names): the figure running under a
// finger held on the screen, its ragdoll bodies, every hazard of the layout, the HUD, the
// camera and the tweens. BM_LevelFrameInPlay holds the finger still; beside it,
// BM_LevelFrameInPlayFingerMoving drags it from side to side, steering the figure, so that
// every frame delivers a pointer move (a hit test of the UI and the drag). Then the same
// level after the figure has been killed (the K cheat), while its ragdoll tumbles and the win
// popup comes in.
//
// Each benchmark iteration is one frame; the level is loaded again (untimed) when it ends.
// The counters give the frame's median and 99th percentile in microseconds, split into
// physics (PhysicsWorld::Step) and gameplay (the rest of the frame), and the baseline of the
// same run: Bullet's own simulation of the same bodies inside those steps (bullet_*).
// allocs/frame counts heap allocations per measured frame; alloc_frames the share of
// frames that allocated at all.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/ComponentTypes.h"
#include "app/ReplayRecorder.h"
#include "app/StartupScene.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Player.h"
#include "gameplay/Ragdoll.h"
#include "platform/base/Log.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyCode.h"

namespace {

constexpr int SETTLE_FRAMES = 60;    // after a load: the fade, the first Starts, pools filling
constexpr int RAGDOLL_FRAMES = 120;  // measured after the death, while the ragdoll tumbles

struct Samples {
  std::vector<double> frame, physics, bullet;
  long long allocations = 0;
  long long allocatingFrames = 0;

  static double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
  }

  void Report(benchmark::State& state) const {
    std::vector<double> gameplay(frame.size());
    for (std::size_t i = 0; i < frame.size(); ++i) gameplay[i] = frame[i] - physics[i];
    auto us = [](double seconds) { return seconds * 1e6; };
    state.counters["frame_med_us"] = us(Percentile(frame, 0.5));
    state.counters["frame_p99_us"] = us(Percentile(frame, 0.99));
    state.counters["game_med_us"] = us(Percentile(gameplay, 0.5));
    state.counters["game_p99_us"] = us(Percentile(gameplay, 0.99));
    state.counters["phys_med_us"] = us(Percentile(physics, 0.5));
    state.counters["phys_p99_us"] = us(Percentile(physics, 0.99));
    state.counters["bullet_med_us"] = us(Percentile(bullet, 0.5));
    state.counters["bullet_p99_us"] = us(Percentile(bullet, 0.99));
    const auto frames = static_cast<double>(std::max<std::size_t>(1, frame.size()));
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["alloc_frames"] = static_cast<double>(allocatingFrames) / frames;
  }
};

// One run of the game in the benchmark's process, as app::Runner makes it, headless.
class LevelPlay {
 public:
  LevelPlay() {
    platform::Log::SetConsoleLevel(platform::LogLevel::Error);
    platform::Assets::SetRoot(TUMBLEKIN_ASSETS_PATH);
    app::RegisterComponentTypes();
    engine_.scenes().SetSceneSource(&scenes_);
    engine_.scenes().LoadScene(app::STARTUP_SCENE);
    Settle();
  }

  // Loads the level that is running again, and lets it settle.
  void Restart() {
    const std::string name = engine_.scenes().activeScene().name();
    engine_.scenes().LoadScene(name);
    Settle();
  }

  bool InPlay() const {
    const GameplayManager* manager = GameplayManager::instance();
    return manager && !manager->IsGameOver();
  }

  bool RagdollActive() const {
    const Player* player = platform::FindObjectOfType<Player>();
    return player && player->ragdoll && player->ragdoll->IsActive();
  }

  // A finger held down since the level settled, swept from side to side over two seconds
  // (moving), or held where it went down.
  void Steer(bool moving = true) {
    if (!moving && frame_ > 0) return;
    const float width = static_cast<float>(engine_.options().screenWidth);
    const float x = width * (0.5f + 0.3f * std::sin(static_cast<float>(frame_) * 0.05f));
    const platform::Vector2 at{x, static_cast<float>(engine_.options().screenHeight) * 0.5f};
    platform::Input::InjectPointer(0, frame_ == 0 ? platform::PointerPhase::Down : platform::PointerPhase::Move, at);
    ++frame_;
  }

  void Kill() {
    platform::Input::InjectKey(platform::KeyCode::K, true);
    engine_.Step();
    platform::Input::InjectKey(platform::KeyCode::K, false);
    engine_.Step();
  }

  // Records the run as every ordinary run does (in memory, for Save Replay), from now on.
  void Record() {
    app::Replay header;
    header.width = engine_.options().screenWidth;
    header.height = engine_.options().screenHeight;
    recorder_ = std::make_unique<app::ReplayRecorder>(std::move(header));
    recorder_->Attach(engine_);
  }
  const app::ReplayRecorder* recorder() const { return recorder_.get(); }

  // One timed frame (the recorder's work included, when it records).
  void MeasuredFrame(Samples& samples) {
    const auto before = engine_.physics().stepTimes();
    const long long allocations = bench_support::allocations.load();
    const auto begin = std::chrono::steady_clock::now();
    if (recorder_) recorder_->BeforeStep(engine_);
    engine_.Step();
    if (recorder_) recorder_->AfterStep(engine_, platform::Engine::HEADLESS_FRAME_TIME);
    const auto end = std::chrono::steady_clock::now();
    const long long made = bench_support::allocations.load() - allocations;
    const auto& after = engine_.physics().stepTimes();
    samples.frame.push_back(std::chrono::duration<double>(end - begin).count());
    samples.physics.push_back(after.total - before.total);
    samples.bullet.push_back(after.bullet - before.bullet);
    samples.allocations += made;
    samples.allocatingFrames += made > 0 ? 1 : 0;
  }

 private:
  void Settle() {
    if (frame_ > 0) platform::Input::InjectPointer(0, platform::PointerPhase::Up, {0.0f, 0.0f});
    frame_ = 0;
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
      Steer();
      engine_.Step();
    }
  }

  platform::DataScenes scenes_;                    // outlives the engine, as in a run
  std::unique_ptr<app::ReplayRecorder> recorder_;  // outlives the engine: its clipboard reports to it
  platform::Engine engine_;
  int frame_ = 0;
};

void MeasureInPlay(benchmark::State& state, bool fingerMoving, bool recording = false) {
  LevelPlay play;
  if (recording) play.Record();
  Samples samples;
  for (auto _ : state) {
    if (!play.InPlay()) {
      state.PauseTiming();
      play.Restart();
      state.ResumeTiming();
    }
    play.Steer(fingerMoving);
    play.MeasuredFrame(samples);
  }
  samples.Report(state);
  if (const app::ReplayRecorder* recorder = play.recorder()) {
    // Replay bytes per minute of play at 60 frames a second.
    state.counters["replay_kb/min"] =
        static_cast<double>(recorder->memoryBytes()) / 1024.0 / static_cast<double>(samples.frame.size()) * 3600.0;
  }
}

void BM_LevelFrameInPlay(benchmark::State& state) { MeasureInPlay(state, false); }
BENCHMARK(BM_LevelFrameInPlay)->Iterations(3000);

void BM_LevelFrameInPlayFingerMoving(benchmark::State& state) { MeasureInPlay(state, true); }
BENCHMARK(BM_LevelFrameInPlayFingerMoving)->Iterations(3000);

// The same frame while the run is recorded, as every run that is not a replay is: the cost of
// recording is this against BM_LevelFrameInPlayFingerMoving (a moving finger writes a line
// every frame, the most a headless recording writes).
void BM_LevelFrameInPlayRecording(benchmark::State& state) { MeasureInPlay(state, true, true); }
BENCHMARK(BM_LevelFrameInPlayRecording)->Iterations(3000);

void BM_LevelFrameRagdollActive(benchmark::State& state) {
  LevelPlay play;
  Samples samples;
  int sinceDeath = RAGDOLL_FRAMES;
  long long inactive = 0;
  for (auto _ : state) {
    if (sinceDeath == RAGDOLL_FRAMES) {
      state.PauseTiming();
      play.Restart();
      play.Kill();
      sinceDeath = 0;
      state.ResumeTiming();
    }
    play.MeasuredFrame(samples);
    inactive += play.RagdollActive() ? 0 : 1;
    ++sinceDeath;
  }
  samples.Report(state);
  state.counters["ragdoll_off"] = static_cast<double>(inactive);  // frames without an active ragdoll: 0
}
BENCHMARK(BM_LevelFrameRagdollActive)->Iterations(2400);

}  // namespace

BENCHMARK_MAIN();
