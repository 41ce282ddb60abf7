// Core services against same-run baselines:
//  - a bus dispatch to 1, 8 and 64 handlers, against Boost.Signals2 and a vector of
//    std::function called in a plain loop;
//  - adding and cancelling a timed action, against starting and killing a bare scheduler
//    routine;
//  - a frame with 1,000 actions registered with AddActionToUpdate, against a frame with
//    1,000 components doing the same work in Update, and an empty frame;
//  - heap allocations per dispatch and per frame in steady state.

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/signals2.hpp>

#include "AllocationCounter.h"
#include "core/GameEventSystem.h"
#include "core/LevelLoadedEvent.h"
#include "core/UpdateService.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace {

using EventSystem::LevelLoadedEvent;

// A relaxed load is enough because the counter is only a tally whose readings are subtracted from
// each other. It counts for the whole process, so heap use on another thread inside the measured
// span would show up as well.
long long Allocations() { return bench_support::allocations.load(std::memory_order_relaxed); }

// Call it after the timing loop, when state.iterations() holds the full count. Everything
// allocated since the reading passed as before is charged to the loop: 3 allocations over 1,000
// iterations report 0.003.
void ReportPer(benchmark::State& state, const char* name, long long before) {
  state.counters[name] =
      benchmark::Counter(static_cast<double>(Allocations() - before) / static_cast<double>(state.iterations()));
}

// The shared workload: each handler adds one to total, so the variants differ in how the call
// arrives and not in what it does.
class Counter : public platform::Component {
 public:
  void OnLoaded(const LevelLoadedEvent&) { ++total; }
  void Tick() { ++total; }
  // With updates left false the callback does nothing but this test. A target driven through Tick
  // is therefore not counted a second time by its own Update.
  void Update() override {
    if (updates) ++total;
  }
  long long total = 0;
  bool updates = false;
};

// ---- dispatch ----------------------------------------------------------------------------

void BM_BusDispatch(benchmark::State& state) {
  // Declared first, so it is destroyed last, after the bus whose listeners are bound to an object
  // created here.
  platform::Engine engine;
  auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
  EventSystem::GameEventSystem bus;
  for (int i = 0; i < state.range(0); ++i) {
    // The same method of the same object is registered each time, so a larger argument adds
    // registrations without adding targets to touch.
    bus.AddEventListener<LevelLoadedEvent>(platform::Bind<&Counter::OnLoaded>(target));
  }
  // One dispatch ahead of the first reading keeps whatever a first dispatch sets up out of
  // allocs/dispatch.
  bus.Dispatch(LevelLoadedEvent{});
  const long long before = Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(bus.Dispatch(LevelLoadedEvent{}));
  ReportPer(state, "allocs/dispatch", before);
  benchmark::DoNotOptimize(target->total);
}
BENCHMARK(BM_BusDispatch)->Arg(1)->Arg(8)->Arg(64);

void BM_Signals2Dispatch(benchmark::State& state) {
  Counter target;  // not in a scene: only its method is called
  boost::signals2::signal<void(const LevelLoadedEvent&)> signal;
  for (int i = 0; i < state.range(0); ++i) {
    // The slots hold a reference to target, which is declared before the signal and so outlives
    // them. With an argument of 8, one signal call raises total by 8.
    signal.connect([&target](const LevelLoadedEvent& e) { target.OnLoaded(e); });
  }
  signal(LevelLoadedEvent{});
  const long long before = Allocations();
  for (auto _ : state) signal(LevelLoadedEvent{});
  ReportPer(state, "allocs/dispatch", before);
  benchmark::DoNotOptimize(target.total);
}
BENCHMARK(BM_Signals2Dispatch)->Arg(1)->Arg(8)->Arg(64);

void BM_StdFunctionVectorDispatch(benchmark::State& state) {
  Counter target;
  std::vector<std::function<void(const LevelLoadedEvent&)>> handlers;
  for (int i = 0; i < state.range(0); ++i) {
    handlers.emplace_back([&target](const LevelLoadedEvent& e) { target.OnLoaded(e); });
  }
  // Read after the vector is filled, so its growth is not counted. No warm-up call is needed,
  // since calling a stored function here only increments total.
  const long long before = Allocations();
  for (auto _ : state) {
    // One event per iteration, shared by all handlers, to match a single dispatch in the other two
    // benchmarks.
    const LevelLoadedEvent e;
    for (auto& h : handlers) h(e);
  }
  ReportPer(state, "allocs/dispatch", before);
  benchmark::DoNotOptimize(target.total);
}
BENCHMARK(BM_StdFunctionVectorDispatch)->Arg(1)->Arg(8)->Arg(64);

// ---- adding and cancelling ----------------------------------------------------------------

void BM_AddAndCancelTimedAction(benchmark::State& state) {
  platform::Engine engine;
  auto* service = platform::GameObject::Create("Services")->AddComponent<UpdateService>();
  auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
  // Bound once outside the loop, because CancelAction is given the action itself and not a handle
  // from the add.
  const platform::Action tick = platform::Bind<&Counter::Tick>(target);
  // An add and cancel pair before the reading, so that first-use allocations stay out of
  // allocs/op.
  service->AddActionToUpdate(tick);
  service->CancelAction(tick);
  const long long before = Allocations();
  // One operation is the pair. The engine is not stepped in the loop, so no frame's work enters
  // the time.
  for (auto _ : state) {
    service->AddActionToUpdate(tick);
    service->CancelAction(tick);
  }
  ReportPer(state, "allocs/op", before);
}
BENCHMARK(BM_AddAndCancelTimedAction);

void BM_AddAndCancelOneShotAction(benchmark::State& state) {
  platform::Engine engine;
  auto* service = platform::GameObject::Create("Services")->AddComponent<UpdateService>();
  auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
  const platform::Action tick = platform::Bind<&Counter::Tick>(target);
  const long long before = Allocations();
  for (auto _ : state) {
    // No frame is stepped between the two calls, so the action is cancelled while its one-second
    // delay is still pending.
    service->ExecuteActionAfterSeconds(1.0f, tick);
    service->CancelAction(tick);
  }
  ReportPer(state, "allocs/op", before);
}
BENCHMARK(BM_AddAndCancelOneShotAction);

// Takes the action by value so that the coroutine keeps its own copy across suspensions. It waits
// before the first call and never finishes by itself, so its runner has to kill it.
platform::Routine EveryFrame(platform::Action action) {
  for (;;) {
    co_await platform::WaitForNextFrame();
    action();
  }
}

// Baseline: the scheduler alone, without the service's record.
void BM_RunAndKillBareRoutine(benchmark::State& state) {
  platform::Engine engine;
  auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
  const platform::Action tick = platform::Bind<&Counter::Tick>(target);
  platform::RoutineScheduler::Kill(platform::RoutineScheduler::RunRoutine(EveryFrame(tick)));
  const long long before = Allocations();
  for (auto _ : state) {
    // Kill takes the handle that RunRoutine returns. Each iteration creates a new coroutine, so
    // allocs/op includes what its creation allocates.
    platform::RoutineScheduler::Kill(
        platform::RoutineScheduler::RunRoutine(EveryFrame(tick), platform::Segment::Update, "tag"));
  }
  ReportPer(state, "allocs/op", before);
}
BENCHMARK(BM_RunAndKillBareRoutine);

// ---- frames -------------------------------------------------------------------------------

void BM_FrameWith1000UpdateActions(benchmark::State& state) {
  platform::Engine engine;
  auto* service = platform::GameObject::Create("Services")->AddComponent<UpdateService>();
  std::vector<Counter*> targets;
  for (int i = 0; i < 1000; ++i) {
    auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
    // Each target gets its own action and keeps updates false, so total grows through Tick alone.
    service->AddActionToUpdate(platform::Bind<&Counter::Tick>(target));
    targets.push_back(target);
  }
  // The first frame runs before the reading, which leaves its one-time work out of the figures.
  engine.Step();
  const long long before = Allocations();
  for (auto _ : state) engine.Step();
  ReportPer(state, "allocs/frame", before);
  benchmark::DoNotOptimize(targets[0]->total);
}
BENCHMARK(BM_FrameWith1000UpdateActions);

// Baseline: the same work from 1,000 Update callbacks.
void BM_FrameWith1000UpdateCallbacks(benchmark::State& state) {
  platform::Engine engine;
  // No action is registered with this service; it is here so that the frame carries the same
  // component as the one with actions.
  platform::GameObject::Create("Services")->AddComponent<UpdateService>();
  std::vector<Counter*> targets;
  for (int i = 0; i < 1000; ++i) {
    auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
    target->updates = true;
    targets.push_back(target);
  }
  engine.Step();
  const long long before = Allocations();
  for (auto _ : state) engine.Step();
  ReportPer(state, "allocs/frame", before);
  benchmark::DoNotOptimize(targets[0]->total);
}
BENCHMARK(BM_FrameWith1000UpdateCallbacks);

// Baseline: the frame itself, with the same 1,000 idle components.
void BM_FrameWith1000IdleComponents(benchmark::State& state) {
  platform::Engine engine;
  platform::GameObject::Create("Services")->AddComponent<UpdateService>();
  // updates stays false, so the frame still holds 1,000 components but none of them adds to total.
  // The difference from the two benchmarks above is the cost of the work and its delivery.
  for (int i = 0; i < 1000; ++i) platform::GameObject::Create("o")->AddComponent<Counter>();
  engine.Step();
  const long long before = Allocations();
  for (auto _ : state) engine.Step();
  ReportPer(state, "allocs/frame", before);
}
BENCHMARK(BM_FrameWith1000IdleComponents);

}  // namespace

// Placed outside the unnamed namespace because the macro defines main, which must be at global
// scope.
BENCHMARK_MAIN();
