// Settings store and JSON serializer: what a set, a save and a checkpoint cost on a real
// file, and writing and reading a document the size of a three-page debug menu. Every
// figure has a baseline from the same run:
//   SetFloat to a file        vs  the same SetFloat to a store in memory, and write() of a line
//   Save (one fsync of the log) and Checkpoint  vs  write() + fdatasync() of a plain file
//   Ten minutes of slider sets to a file  vs  the same sets to a store in memory
//   Json::Write / Json::Read  vs  nlohmann::json dump / parse of the same document
// SetFloat also reports the median, the 99th percentile and the slowest of single calls,
// against the 16.7 ms of a frame at 60 fps.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "platform/data/Json.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/SettingsWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double FRAME_SECONDS = 1.0 / 60.0;

// A folder on the same file system as the user's data (not a RAM disk), removed at exit.
struct BenchFolder {
  fs::path path;
  BenchFolder() {
    std::random_device device;
    path = fs::temp_directory_path() / ("tumblekin-bench-" + std::to_string(device()));
    fs::create_directories(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

// The keys a tuning session writes: a few debug items, the camera offsets, the progress.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const char* k : {"DebugFloatSensibility", "DebugFloatSaturation", "DebugFloatContrast",
                        "DebugCameraMain CameraCamPositionX", "DebugCameraMain CameraCamPositionY",
                        "DebugCameraMain CameraCamPositionZ", "DebugCameraMain CameraCamFOV", "DebugToggleFPS"}) {
    keys.emplace_back(k);
  }
  return keys;
}

// Timings of single calls: median, 99th percentile and slowest, in microseconds, and the
// 99th percentile as a share of a frame.
void ReportLatencies(benchmark::State& state, std::vector<double>& seconds) {
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  auto at = [&](double q) {
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * seconds.size()))];
  };
  state.counters["median_us"] = at(0.5) * 1e6;
  state.counters["p99_us"] = at(0.99) * 1e6;
  state.counters["max_us"] = seconds.back() * 1e6;
  state.counters["p99_of_frame"] = at(0.99) / FRAME_SECONDS;
}

template <bool InFile>
void SetFloat(benchmark::State& state) {
  const fs::path file = Folder().path / (InFile ? "set.db" : "unused.db");
  auto store = InFile ? platform::SettingsStore::Open(file) : platform::SettingsStore::InMemory();
  const auto keys = Keys();
  std::vector<double> seconds;
  seconds.reserve(1 << 20);
  std::size_t i = 0;
  float value = 0.0f;
  for (auto _ : state) {
    const auto start = Clock::now();
    store->SetFloat(keys[i++ % keys.size()], value);
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    value += 0.01f;
    // A scene load now and then, as in play: a safe point asks for a checkpoint.
    if (i % 4096 == 0) {
      state.PauseTiming();
      store->Checkpoint();
      state.ResumeTiming();
    }
  }
  ReportLatencies(state, seconds);
  if (InFile) {
    store.reset();
    fs::remove(file);
  }
}

void BM_SetFloat_File(benchmark::State& state) { SetFloat<true>(state); }
BENCHMARK(BM_SetFloat_File)->MinTime(2.0);
void BM_SetFloat_Memory(benchmark::State& state) { SetFloat<false>(state); }
BENCHMARK(BM_SetFloat_Memory)->MinTime(1.0);

// Baseline: the least a write-through can do, one write() of a short line to a file.
void BM_Baseline_WriteLine(benchmark::State& state) {
  const fs::path file = Folder().path / "lines.txt";
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string line = "{\"key\":\"DebugFloatSaturation\",\"value\":0.15}\n";
  std::vector<double> seconds;
  seconds.reserve(1 << 20);
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(write(fd, line.data(), line.size()));
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  close(fd);
  fs::remove(file);
  ReportLatencies(state, seconds);
}
BENCHMARK(BM_Baseline_WriteLine)->MinTime(1.0);

// Save after one set: one fsync of the write-ahead log.
void BM_SetFloatAndSave(benchmark::State& state) {
  const fs::path file = Folder().path / "save.db";
  auto store = platform::SettingsStore::Open(file);
  std::vector<double> seconds;
  float value = 0.0f;
  for (auto _ : state) {
    const auto start = Clock::now();
    store->SetFloat("DebugCameraMain CameraCamPositionX", value += 0.1f);
    store->Save();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  ReportLatencies(state, seconds);
  store.reset();
  fs::remove(file);
}
BENCHMARK(BM_SetFloatAndSave)->MinTime(2.0);

// Ten minutes of a tester dragging a slider: 60 sets a second, 36,000 in all, on the
// simulated clock. Between two sets the main thread sleeps `gap` microseconds of real time
// (the argument), standing in for the rest of the frame: 500 us runs the ten minutes
// 33 times faster than real time, so the checkpoint thread has 33 times less time
// between sets than in play. The same sets go to a store in memory first, in the same
// run, as the baseline. Reported: median, p99, p99.9 and slowest set on the main thread
// (file_*, memory_*), their ratios, and the largest and last size of what the store keeps
// beside its file (SQLite's log and the change journals), sampled after every set.
struct SetTimes {
  std::vector<double> seconds;
  double At(double q) {
    std::sort(seconds.begin(), seconds.end());
    return seconds[std::min(seconds.size() - 1, static_cast<std::size_t>(q * static_cast<double>(seconds.size())))];
  }
};

// What the store keeps beside its file: SQLite's write-ahead log and the change journals.
std::uintmax_t LogBytes(const fs::path& file) {
  std::uintmax_t total = 0;
  for (const fs::path& p : {fs::path(file.string() + "-wal"), platform::SettingsWriter::JournalPath(file, 0),
                            platform::SettingsWriter::JournalPath(file, 1)}) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (!ec) total += size;
  }
  return total;
}

SetTimes SliderSession(platform::SettingsStore& store, int sets, std::chrono::microseconds gap, const fs::path* file,
                       std::uintmax_t* largestLog) {
  const auto keys = Keys();
  SetTimes times;
  times.seconds.reserve(static_cast<std::size_t>(sets));
  float value = 0.0f;
  for (int i = 0; i < sets; ++i) {
    const auto start = Clock::now();
    store.SetFloat(keys[static_cast<std::size_t>(i) % 3], value += 0.01f);  // the sliders of one page
    times.seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    if (file) *largestLog = std::max(*largestLog, LogBytes(*file));
    std::this_thread::sleep_for(gap);
  }
  return times;
}

void BM_TenMinutesOfSliderSets(benchmark::State& state) {
  constexpr int SETS = 10 * 60 * 60;
  const std::chrono::microseconds gap(state.range(0));
  const fs::path file = Folder().path / "slider.db";
  for (auto _ : state) {
    auto memory = platform::SettingsStore::InMemory();
    SetTimes inMemory = SliderSession(*memory, SETS, gap, nullptr, nullptr);
    fs::remove(file);
    auto store = platform::SettingsStore::Open(file);
    std::uintmax_t largestLog = 0;
    SetTimes inFile = SliderSession(*store, SETS, gap, &file, &largestLog);
    const auto lastLog = LogBytes(file);
    for (const auto& [name, q] : {std::pair{"median", 0.5}, {"p99", 0.99}, {"p999", 0.999}, {"max", 1.0}}) {
      const double f = inFile.At(q);
      const double m = inMemory.At(q);
      state.counters[std::string("file_") + name + "_us"] = f * 1e6;
      state.counters[std::string("memory_") + name + "_us"] = m * 1e6;
      state.counters[std::string(name) + "_file_vs_memory"] = f / m;
    }
    state.counters["file_max_of_frame"] = inFile.At(1.0) / FRAME_SECONDS;
    state.counters["log_largest_KiB"] = static_cast<double>(largestLog) / 1024.0;
    state.counters["log_last_KiB"] = static_cast<double>(lastLog) / 1024.0;
    store.reset();
    fs::remove(file);
  }
}
BENCHMARK(BM_TenMinutesOfSliderSets)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond);

// What the main thread pays for a checkpoint at a safe point after a frame's worth of sets:
// the request to the checkpoint thread.
void BM_Checkpoint(benchmark::State& state) {
  const fs::path file = Folder().path / "checkpoint.db";
  auto store = platform::SettingsStore::Open(file);
  const auto keys = Keys();
  std::vector<double> seconds;
  float value = 0.0f;
  for (auto _ : state) {
    state.PauseTiming();
    for (const auto& key : keys) store->SetFloat(key, value += 0.1f);
    state.ResumeTiming();
    const auto start = Clock::now();
    store->Checkpoint();
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  ReportLatencies(state, seconds);
  store.reset();
  fs::remove(file);
}
BENCHMARK(BM_Checkpoint)->MinTime(2.0);

// Baseline: write a page to a plain file and fdatasync it, the floor of any durable write.
void BM_Baseline_WriteAndSync(benchmark::State& state) {
  const fs::path file = Folder().path / "sync.bin";
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const std::string page(4096, 'x');
  std::vector<double> seconds;
  for (auto _ : state) {
    const auto start = Clock::now();
    benchmark::DoNotOptimize(write(fd, page.data(), page.size()));
    fdatasync(fd);
    seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
  }
  close(fd);
  fs::remove(file);
  ReportLatencies(state, seconds);
}
BENCHMARK(BM_Baseline_WriteAndSync)->MinTime(2.0);

// The debug settings document of a menu with three pages: the camera page (one camera
// item), the generic page (one switch) and the tuning page (three floats), in the shape the
// debug menu exports; plus a fuller variant with a dozen items of every kind per page.
struct IntData {
  int data = 0;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &IntData::data);
  }
};
struct FloatData {
  float data = 0.0f;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &FloatData::data);
  }
};
struct TextData {
  std::string data;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &TextData::data);
  }
};
struct ColorData {
  platform::Color data;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &ColorData::data);
  }
};
struct BoolData {
  bool data = false;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &BoolData::data);
  }
};
struct CameraData {
  platform::Vector3 position{};
  platform::Vector3 rotation{};
  float fov = 0.0f;
  template <class F>
  static void JsonFields(F& f) {
    f("position", &CameraData::position);
    f("rotation", &CameraData::rotation);
    f("fov", &CameraData::fov);
  }
};
struct PageData {
  std::vector<IntData> debugToggleGroupData;
  std::vector<CameraData> reziDozivCamerasData;
  std::vector<FloatData> debugInputData;
  std::vector<IntData> debugIntInputData;
  std::vector<TextData> debugLabelInputData;
  std::vector<ColorData> debugColorData;
  std::vector<BoolData> debugBoolData;
  template <class F>
  static void JsonFields(F& f) {
    f("debugToggleGroupData", &PageData::debugToggleGroupData);
    f("reziDozivCamerasData", &PageData::reziDozivCamerasData);
    f("debugInputData", &PageData::debugInputData);
    f("debugIntInputData", &PageData::debugIntInputData);
    f("debugLabelInputData", &PageData::debugLabelInputData);
    f("debugColorData", &PageData::debugColorData);
    f("debugBoolData", &PageData::debugBoolData);
  }
};
struct MenuData {
  std::vector<PageData> pagesData;
  template <class F>
  static void JsonFields(F& f) {
    f("pagesData", &MenuData::pagesData);
  }
};

MenuData Document(int itemsPerKind) {
  MenuData menu;
  if (itemsPerKind == 0) {
    menu.pagesData.resize(3);
    menu.pagesData[0].reziDozivCamerasData.push_back({{0.5f, 1.25f, -3.0f}, {10.0f, 0.0f, 0.0f}, 2.5f});
    menu.pagesData[1].debugBoolData.push_back({true});
    menu.pagesData[2].debugInputData = {{0.15f}, {12.5f}, {-20.0f}};
    return menu;
  }
  for (int p = 0; p < 3; ++p) {
    PageData page;
    for (int i = 0; i < itemsPerKind; ++i) {
      const float f = 0.1f * static_cast<float>(i + p);
      page.debugToggleGroupData.push_back({i});
      page.reziDozivCamerasData.push_back({{f, f * 2, f * 3}, {f, 0, -f}, f});
      page.debugInputData.push_back({f * 7.3f});
      page.debugIntInputData.push_back({i * 100});
      page.debugLabelInputData.push_back({"label " + std::to_string(i)});
      page.debugColorData.push_back({{f, 0.5f, 1.0f - f, 1.0f}});
      page.debugBoolData.push_back({i % 2 == 0});
    }
    menu.pagesData.push_back(std::move(page));
  }
  return menu;
}

void BM_JsonWrite(benchmark::State& state) {
  const MenuData menu = Document(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = platform::Json::Write(menu);
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonWrite)->Arg(0)->Arg(12);

void BM_JsonRead(benchmark::State& state) {
  const std::string text = platform::Json::Write(Document(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto menu = platform::Json::Read<MenuData>(text);
    if (!menu) state.SkipWithError(menu.error().c_str());
    benchmark::DoNotOptimize(menu);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonRead)->Arg(0)->Arg(12);

// Baselines: the general JSON library on the same document, dumping a tree it already
// holds and parsing the text into a tree (no records filled).
void BM_Baseline_NlohmannDump(benchmark::State& state) {
  const nlohmann::json tree = nlohmann::json::parse(platform::Json::Write(Document(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    std::string text = tree.dump();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_Baseline_NlohmannDump)->Arg(0)->Arg(12);

void BM_Baseline_NlohmannParse(benchmark::State& state) {
  const std::string text = platform::Json::Write(Document(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    benchmark::DoNotOptimize(tree);
  }
}
BENCHMARK(BM_Baseline_NlohmannParse)->Arg(0)->Arg(12);

}  // namespace

BENCHMARK_MAIN();
