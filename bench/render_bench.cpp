// Frames of the first level scene drawn in a 540x960 window, on OpenGL and OpenGL ES, with
// the frame rate unpaced: frames per second and the 99th-percentile frame time. Baselines
// from the same run: the same level stepped without drawing, and an empty scene drawn.
// Needs a display; under a virtual one:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/render_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/ComponentTypes.h"
#include "platform/Assets.h"
#include "platform/DataScenes.h"
#include "platform/Engine.h"
#include "platform/Screen.h"
#include "render/GameRenderer.h"
#include "render/GameWindow.h"

namespace {

enum class Scene { Level, Empty };

// One frame as a windowed run has it: window events, the engine's frame with its render
// at step 9, and the GPU's work finished so that the frame's whole cost is counted.
void Frames(benchmark::State& state, bool gles, Scene scene, bool draw) {
  platform::EngineOptions options;
  options.headless = false;
  platform::Engine engine(options);
  std::unique_ptr<render::GameWindow> window;
  std::unique_ptr<render::GameRenderer> renderer;
  if (draw) {
    render::WindowSettings settings;
    settings.gles = gles;
    settings.paced = false;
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
  for (int i = 0; i < 10; ++i) engine.Step(platform::Engine::HEADLESS_FRAME_TIME);  // warm up

  std::vector<double> times;
  times.reserve(4096);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (window) window->PumpEvents(engine);
    engine.Step(platform::Engine::HEADLESS_FRAME_TIME);
    if (renderer) renderer->gl().Finish();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  engine.SetRenderer(nullptr);
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  state.counters["fps"] = 1000.0 * static_cast<double>(times.size()) / total;
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["budget_ratio_p99"] = times[std::min(times.size() - 1, times.size() * 99 / 100)] / (1000.0 / 60.0);
}

void BM_LevelFrameGL(benchmark::State& state) { Frames(state, false, Scene::Level, true); }
void BM_LevelFrameGLES(benchmark::State& state) { Frames(state, true, Scene::Level, true); }
void BM_EmptyFrameGL(benchmark::State& state) { Frames(state, false, Scene::Empty, true); }
void BM_EmptyFrameGLES(benchmark::State& state) { Frames(state, true, Scene::Empty, true); }
void BM_LevelFrameHeadless(benchmark::State& state) { Frames(state, false, Scene::Level, false); }

BENCHMARK(BM_LevelFrameHeadless)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_EmptyFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelFrameGL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EmptyFrameGLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LevelFrameGLES)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
