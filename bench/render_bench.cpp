// Frames of the first level scene drawn in a 540x960 window, on OpenGL and OpenGL ES, with
// the frame rate unpaced: frames per second, the 99th-percentile frame time, heap
// allocations and CPU time of all threads per frame. The level alone, and the game as it
// plays (the start-up scene's input surface and UI canvas over the first level, once its
// fade has lifted). Baselines from the same run: the same level stepped without drawing, an
// empty scene drawn, and a bare present (clear the window and show it), the floor of any
// frame on this display. On a phone's 1080x1920 screen: the level drawn at its default
// render scale against the bare present of that window.
// Needs a display, tall enough for 1920 rows; under a virtual one:
//   xvfb-run -a -s "-screen 0 1280x2048x24" build/release/bench/render_bench

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "app/ComponentTypes.h"
#include "platform/data/Assets.h"
#include "platform/data/DataScenes.h"
#include "platform/engine/Engine.h"
#include "platform/runtime/Screen.h"
#include "render/GameRenderer.h"
#include "render/GameWindow.h"

namespace {

enum class Scene { Level, Game, Empty };

// CPU time of the whole process, every thread (the software rasteriser's included), in ms.
double ProcessCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Frame times in milliseconds, sorted, as the counters every benchmark here reports, and
// the CPU time all threads spent per frame (on a software renderer the drawing's work,
// which a loaded machine stretches less than the wall clock).
void Report(benchmark::State& state, std::vector<double>& times, long long allocations, double cpuMs) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  const double p99 = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["fps"] = 1000.0 * static_cast<double>(times.size()) / total;
  state.counters["p99_ms"] = p99;
  state.counters["budget_ratio_p99"] = p99 / (1000.0 / 60.0);
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(times.size());
  state.counters["cpu_ms/frame"] = cpuMs / static_cast<double>(times.size());
}

// One frame as a windowed run has it: window events, the engine's frame with its render
// at step 9, and the GPU's work finished so that the frame's whole cost is counted.
void Frames(benchmark::State& state, bool gles, Scene scene, bool draw, int width = 540, int height = 960) {
  platform::EngineOptions options;
  options.headless = false;
  platform::Engine engine(options);
  std::unique_ptr<render::GameWindow> window;
  std::unique_ptr<render::GameRenderer> renderer;
  if (draw) {
    render::WindowSettings settings;
    settings.gles = gles;
    settings.paced = false;
    settings.width = width;
    settings.height = height;
    std::string error;
    window = render::GameWindow::Open(settings, error);
    if (window) renderer = render::GameRenderer::Create(*window, error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    engine.SetRenderer(renderer.get());
    platform::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  }
  app::RegisterComponentTypes();
  platform::DataScenes dataScenes;
  engine.scenes().SetSceneSource(&dataScenes);
  platform::Assets::SetRoot(TUMBLEKIN_ASSETS_PATH);
  if (scene == Scene::Level && !engine.scenes().LoadScene("Level1")) {
    state.SkipWithError("the scene Level1 does not load");
    return;
  }
  if (scene == Scene::Game && !engine.scenes().LoadScene("Startup")) {
    state.SkipWithError("the scene Startup does not load");
    return;
  }
  // Warm up; the game loads its first level behind the fade mask, which lifts in 0.5 s.
  const int warmUp = scene == Scene::Game ? 90 : 10;
  for (int i = 0; i < warmUp; ++i) engine.Step(platform::Engine::HEADLESS_FRAME_TIME);
  if (scene == Scene::Game && engine.scenes().activeScene().name() != "Level1") {
    state.SkipWithError("the game did not reach Level1");
    return;
  }

  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  const long long allocationsBefore = bench_support::allocations.load();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (window) window->PumpEvents(engine);
    engine.Step(platform::Engine::HEADLESS_FRAME_TIME);
    if (renderer) renderer->gl().Finish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  const long long allocations = bench_support::allocations.load() - allocationsBefore;
  const double cpu = ProcessCpuMs() - cpuBefore;
  engine.SetRenderer(nullptr);
  Report(state, times, allocations, cpu);
  if (renderer) {
    state.counters["meshes"] = renderer->meshesDrawn();
    state.counters["mesh_draws"] = renderer->meshDrawCalls();
    state.counters["particles"] = renderer->particlesDrawn();
    state.counters["scene_px"] = static_cast<double>(renderer->sceneWidth()) * renderer->sceneHeight();
  }
}

// The floor: the window cleared and presented, nothing drawn, no engine.
void PresentOnly(benchmark::State& state, bool gles, int width = 540, int height = 960) {
  render::WindowSettings settings;
  settings.gles = gles;
  settings.paced = false;
  settings.width = width;
  settings.height = height;
  std::string error;
  auto window = render::GameWindow::Open(settings, error);
  render::GlApi gl;
  if (!window || !gl.Load(gles, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(state.max_iterations));
  const long long allocationsBefore = bench_support::allocations.load();
  const double cpuBefore = ProcessCpuMs();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.ClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    window->Present();
    gl.Finish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, times, bench_support::allocations.load() - allocationsBefore, ProcessCpuMs() - cpuBefore);
}

void BM_PresentOnlyGL(benchmark::State& state) { PresentOnly(state, false); }
void BM_PresentOnlyGLES(benchmark::State& state) { PresentOnly(state, true); }
void BM_GameFrameGL(benchmark::State& state) { Frames(state, false, Scene::Game, true); }
void BM_GameFrameGLES(benchmark::State& state) { Frames(state, true, Scene::Game, true); }
void BM_LevelFrameGL(benchmark::State& state) { Frames(state, false, Scene::Level, true); }
void BM_LevelFrameGLES(benchmark::State& state) { Frames(state, true, Scene::Level, true); }
void BM_EmptyFrameGL(benchmark::State& state) { Frames(state, false, Scene::Empty, true); }
void BM_EmptyFrameGLES(benchmark::State& state) { Frames(state, true, Scene::Empty, true); }
void BM_LevelFrameHeadless(benchmark::State& state) { Frames(state, false, Scene::Level, false); }
// A phone's screen: the bare present and the level drawn at 1080x1920 (the screen needs
// room for it: xvfb-run -s "-screen 0 1280x2048x24").
void BM_ClearAndPresent1080x1920(benchmark::State& state) { PresentOnly(state, false, 1080, 1920); }
void BM_LevelDraw1080x1920(benchmark::State& state) { Frames(state, false, Scene::Level, true, 1080, 1920); }
// No scene at all, but the frame's fixed work at that size: the scaled target cleared and
// scaled up into the window, presented.
void BM_EmptyDraw1080x1920(benchmark::State& state) { Frames(state, false, Scene::Empty, true, 1080, 1920); }
void BM_ClearAndPresent1080x1920GLES(benchmark::State& state) { PresentOnly(state, true, 1080, 1920); }
void BM_LevelDraw1080x1920GLES(benchmark::State& state) { Frames(state, true, Scene::Level, true, 1080, 1920); }

BENCHMARK(BM_LevelFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_PresentOnlyGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmptyFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PresentOnlyGLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmptyFrameGLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelFrameGLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GameFrameGLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClearAndPresent1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmptyDraw1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelDraw1080x1920)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ClearAndPresent1080x1920GLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelDraw1080x1920GLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
