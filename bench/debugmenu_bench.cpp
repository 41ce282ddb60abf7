// Debug menu items on a real settings file: what one change of a float item costs (clamp,
// listeners, slider, text, write-through) and one step of the camera offset item (three
// writes and a flush, once per frame while a control is held), against the baseline of one
// SetFloat to the same file in the same run. Single calls of the camera step also report the
// median and the slowest, against the 16.7 ms of a frame at 60 fps.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/ComponentTypes.h"
#include "debugmenu/DebugMenuFactory.h"
#include "platform/data/Assets.h"
#include "platform/data/Prefabs.h"
#include "platform/data/Settings.h"
#include "platform/data/SettingsStore.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Objects.h"

namespace {

namespace fs = std::filesystem;

// An engine whose settings live in a file on the temporary folder's file system, with the
// debug menu object built from its prefab.
struct MenuOnFile {
  fs::path folder;
  platform::Engine engine;
  ReziDozivPage* page = nullptr;

  MenuOnFile() {
    std::random_device device;
    folder = fs::temp_directory_path() / ("tumblekin-menu-bench-" + std::to_string(device()));
    fs::create_directories(folder);
    engine.SetSettingsStore(platform::SettingsStore::Open(folder / "settings.db"));
    app::RegisterComponentTypes();
    platform::Assets::SetRoot(TUMBLEKIN_ASSETS_PATH);
    auto prefab = platform::Prefabs::Load("prefabs/debugmenu/DebugMenu.json");
    if (prefab) platform::Instantiate(*prefab);
    engine.StepFrames(1);
    if (DebugMenuFactory* factory = DebugMenuFactory::Instance()) page = factory->CreateDebugCategory("Bench");
  }
  ~MenuOnFile() {
    engine.scenes().UnloadAll();
    engine.SetSettingsStore(platform::SettingsStore::InMemory());  // closed before its folder goes
    std::error_code ec;
    fs::remove_all(folder, ec);
  }
};

void BM_SetFloatBaseline(benchmark::State& state) {
  MenuOnFile menu;
  float v = 0.0f;
  for (auto _ : state) platform::Settings::SetFloat("DebugFloatBench", v += 0.5f);
}
BENCHMARK(BM_SetFloatBaseline);

void BM_FloatItemChange(benchmark::State& state) {
  MenuOnFile menu;
  DebugFloat* item = DebugMenuFactory::Instance()->CreateDebugInput(
      menu.page, "Bench", [](float) {}, nullptr, "", 0.1f, -1e9f, 1e9f, 0.0f);
  float v = 0.0f;
  for (auto _ : state) item->UpdateValue(v += 0.5f, true);
}
BENCHMARK(BM_FloatItemChange);

void BM_CameraHeldStep(benchmark::State& state) {
  MenuOnFile menu;
  ReziDozivCamera* item =
      DebugMenuFactory::Instance()->CreateCameraDebug(menu.page, "Bench", nullptr, nullptr, nullptr);
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    item->Move(5);
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  if (!seconds.empty()) {
    state.counters["median_of_frame"] = seconds[seconds.size() / 2] / (1.0 / 60.0);
    state.counters["slowest_of_frame"] = seconds.back() / (1.0 / 60.0);
  }
}
BENCHMARK(BM_CameraHeldStep);

}  // namespace

BENCHMARK_MAIN();
