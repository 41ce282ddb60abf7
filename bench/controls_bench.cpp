// The UI controls drawn in a 540x960 window (OpenGL 3.3, unpaced): a scroll view of 40
// items, each a label, a slider, a text field and a switch, from the UI model.
//   BuildAndDraw   the 40 items built, laid out and drawn for one frame, then destroyed
//   IdleFrame      the built list drawn frame after frame with nothing changing; its
//                  allocations per frame (goal 0)
//   ImGuiImmediate the baseline of the same run: the same 40 rows of widgets drawn with Dear
//                  ImGui's own immediate-mode calls (Text, SliderFloat, InputText, Checkbox
//                  in a scrolling child window), through the same window and backend
//   EmptyFrame     the floor of a model frame: the engine's frame drawn with nothing in it
// Compare CPU times: under a virtual display the GL driver rasterises on the CPU, and its
// share of the wall time says little about a phone's GPU.
// Every frame ends with the GPU's work finished. Needs a display; under a virtual one:
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/release/bench/controls_bench

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <backends/imgui_impl_sdl.h>
#include <benchmark/benchmark.h>
#include <imgui.h>

#include "AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "render/DrawDataRenderer.h"
#include "render/GameRenderer.h"
#include "render/GameWindow.h"

namespace {

constexpr int ITEMS = 40;

using platform::GameObject;
using platform::RectTransform;

GameObject* Place(const char* name, GameObject* parent, float x, float y, float w, float h) {
  GameObject* go = GameObject::Create(name, parent ? parent->transform() : nullptr);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {x, y};
  rt->sizeDelta = {w, h};
  return go;
}

// The list as a debug page has it: a full-screen canvas, a scroll view, 40 rows.
GameObject* BuildList() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<RectTransform>();
  canvas->AddComponent<platform::Canvas>()->referenceResolution = {1080, 1920};
  GameObject* viewObject = Place("View", canvas, 0, 0, 1080, 1920);
  viewObject->AddComponent<platform::Image>()->color = {0.12f, 0.13f, 0.15f, 1};
  auto* view = viewObject->AddComponent<platform::ScrollRect>();
  GameObject* content = Place("Content", viewObject, 0, 0, 0, 0);
  auto* contentRect = content->GetComponent<RectTransform>();
  contentRect->anchorMin = {0, 1};
  contentRect->anchorMax = {1, 1};
  contentRect->pivot = {0.5f, 1};
  auto* layout = content->AddComponent<platform::VerticalLayoutGroup>();
  layout->spacing = 12;
  layout->padding = {24, 24, 24, 24};
  view->content = contentRect;
  char caption[32];
  for (int i = 0; i < ITEMS; ++i) {
    GameObject* item = Place("Item", content, 0, 0, 0, 130);
    item->AddComponent<platform::Image>()->color = {0.22f, 0.23f, 0.26f, 1};
    std::snprintf(caption, sizeof(caption), "Item %d", i + 1);
    auto* label = Place("Label", item, 20, 10, 260, 110)->AddComponent<platform::Text>();
    label->SetText(caption);
    label->fontSize = 40;
    label->alignment = platform::Text::Alignment::Left;
    GameObject* slider = Place("Slider", item, 290, 10, 360, 110);
    slider->AddComponent<platform::Image>()->color = platform::Color::clear();
    slider->AddComponent<platform::Slider>()->SetValue(static_cast<float>(i) / ITEMS);
    GameObject* field = Place("Field", item, 670, 20, 200, 90);
    field->AddComponent<platform::Image>();
    field->AddComponent<platform::InputField>()->SetText(std::to_string(i));
    GameObject* toggle = Place("Switch", item, 890, 10, 170, 110);
    toggle->AddComponent<platform::Image>()->color = platform::Color::clear();
    toggle->AddComponent<platform::Toggle>()->SetIsOn(i % 2 == 0);
  }
  layout->LayoutNow();
  return canvas;
}

struct Window {
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<render::GameWindow> window;
  std::unique_ptr<render::GameRenderer> renderer;
  std::string error;

  Window() {
    platform::EngineOptions options;
    options.headless = false;
    engine = std::make_unique<platform::Engine>(options);
    render::WindowSettings settings;
    settings.paced = false;
    window = render::GameWindow::Open(settings, error);
    if (window) renderer = render::GameRenderer::Create(*window, error);
    if (!renderer) return;
    engine->SetRenderer(renderer.get());
    platform::Screen::SetSize(window->drawableWidth(), window->drawableHeight());
  }
  ~Window() {
    if (engine) engine->SetRenderer(nullptr);
    engine.reset();
    renderer.reset();
    window.reset();
  }
  void Frame() {
    window->PumpEvents(*engine);
    engine->Step(platform::Engine::HEADLESS_FRAME_TIME);
    renderer->gl().Finish();
  }
};

// What the last frame sent to the GL backend: vertices, indices and draw calls.
void ReportDrawData(benchmark::State& state) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data) return;
  int draws = 0;
  for (int i = 0; i < data->CmdListsCount; ++i) draws += data->CmdLists[i]->CmdBuffer.Size;
  state.counters["vertices"] = data->TotalVtxCount;
  state.counters["indices"] = data->TotalIdxCount;
  state.counters["draws"] = draws;
}

void Report(benchmark::State& state, std::vector<double>& times, long long allocations) {
  if (times.empty()) return;
  std::sort(times.begin(), times.end());
  double total = 0;
  for (double t : times) total += t;
  state.counters["fps"] = 1000.0 * static_cast<double>(times.size()) / total;
  state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
  state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(times.size());
}

template <class Fn>
void Measure(benchmark::State& state, Fn&& frame) {
  std::vector<double> times;
  times.reserve(100000);
  const long long before = bench_support::allocations.load();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  Report(state, times, bench_support::allocations.load() - before);
}

void BM_ControlsBuildAndDraw(benchmark::State& state) {
  Window w;
  if (!w.renderer) return state.SkipWithError(w.error.c_str());
  for (int i = 0; i < 5; ++i) {  // warm up: the draw lists and the font atlas
    GameObject* list = BuildList();
    w.Frame();
    platform::DestroyImmediate(list);
  }
  Measure(state, [&] {
    GameObject* list = BuildList();
    w.Frame();
    platform::DestroyImmediate(list);
  });
}

void BM_ControlsIdleFrame(benchmark::State& state) {
  Window w;
  if (!w.renderer) return state.SkipWithError(w.error.c_str());
  BuildList();
  for (int i = 0; i < 30; ++i) w.Frame();
  Measure(state, [&] { w.Frame(); });
  state.counters["drawn"] = w.renderer->uiElementsDrawn();
  ReportDrawData(state);
}

void BM_ImGuiImmediate(benchmark::State& state) {
  Window w;
  if (!w.renderer) return state.SkipWithError(w.error.c_str());
  std::array<float, ITEMS> values{};
  std::array<std::array<char, 32>, ITEMS> texts{};
  std::array<bool, ITEMS> switches{};
  for (int i = 0; i < ITEMS; ++i) {
    values[static_cast<std::size_t>(i)] = static_cast<float>(i) / ITEMS;
    std::snprintf(texts[static_cast<std::size_t>(i)].data(), 32, "%d", i);
    switches[static_cast<std::size_t>(i)] = i % 2 == 0;
  }
  const render::GlApi& gl = w.renderer->gl();
  const auto frame = [&] {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    w.renderer->drawData().NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("List", nullptr, ImGuiWindowFlags_NoDecoration);
    ImGui::BeginChild("Scroll");
    for (int i = 0; i < ITEMS; ++i) {
      const auto k = static_cast<std::size_t>(i);
      ImGui::PushID(i);
      ImGui::Text("Item %d", i + 1);
      ImGui::SameLine(140);
      ImGui::SetNextItemWidth(180);
      ImGui::SliderFloat("##value", &values[k], 0.0f, 1.0f);
      ImGui::SameLine();
      ImGui::SetNextItemWidth(100);
      ImGui::InputText("##text", texts[k].data(), texts[k].size());
      ImGui::SameLine();
      ImGui::Checkbox("##on", &switches[k]);
      ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::End();
    ImGui::Render();
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl.Viewport(0, 0, w.window->drawableWidth(), w.window->drawableHeight());
    gl.ClearColor(0.12f, 0.13f, 0.15f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT);
    w.renderer->drawData().Render(*ImGui::GetDrawData());
    w.window->Present();
    gl.Finish();
  };
  for (int i = 0; i < 30; ++i) frame();
  Measure(state, frame);
  ReportDrawData(state);
}

void BM_EmptyFrame(benchmark::State& state) {
  Window w;
  if (!w.renderer) return state.SkipWithError(w.error.c_str());
  for (int i = 0; i < 30; ++i) w.Frame();
  Measure(state, [&] { w.Frame(); });
}

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ImGuiImmediate)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ControlsIdleFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ControlsBuildAndDraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
