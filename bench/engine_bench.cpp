// Engine core: a frame of a populated scene, and raising events against std::function lists.

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/base/Event.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"

namespace {

// Reads and writes its own transform on each update, so the measured frame includes 1,000 position
// changes and not just empty callbacks.
class Spinner : public platform::Component {
 public:
  void Update() override { transform()->SetLocalPosition(transform()->localPosition() + platform::Vector3(0.01f)); }
};

void BM_FrameOf1000UpdatingObjects(benchmark::State& state) {
  platform::Engine engine;
  for (int i = 0; i < 1000; ++i) platform::GameObject::Create("o")->AddComponent<Spinner>();
  // Runs one frame before the reading, so that first-frame work is not spread over the measured
  // ones.
  engine.Step();
  const long long before = bench_support::allocations.load();
  for (auto _ : state) engine.Step();
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FrameOf1000UpdatingObjects);

// Adds the raised value to total, which gives the handlers a result that the benchmark can keep
// alive.
class Counter : public platform::Component {
 public:
  void Hit(int v) { total += v; }
  long long total = 0;
};

void BM_EventRaise(benchmark::State& state) {
  platform::Engine engine;
  auto* target = platform::GameObject::Create("o")->AddComponent<Counter>();
  platform::Event<int> event;
  // Every subscription binds the same method of one target, so the argument changes the number of
  // subscriptions and not the memory the handlers write.
  for (int i = 0; i < state.range(0); ++i) event.Subscribe(platform::Bind<&Counter::Hit>(target));
  // Read after subscribing, so the growth of the subscriber list is not part of allocs/raise.
  const long long before = bench_support::allocations.load();
  for (auto _ : state) event.Raise(1);
  benchmark::DoNotOptimize(target->total);
  state.counters["allocs/raise"] = benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before) /
                                                      static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EventRaise)->Arg(1)->Arg(8)->Arg(64);

// Baseline: a plain vector of std::function, walked without a snapshot or liveness checks.
void BM_StdFunctionVectorRaise(benchmark::State& state) {
  long long total = 0;
  std::vector<std::function<void(int)>> handlers;
  // The lambdas refer to total, which is declared before the vector and so outlives them. With an
  // argument of 8, each iteration adds 8 to it.
  for (int i = 0; i < state.range(0); ++i) handlers.emplace_back([&total](int v) { total += v; });
  for (auto _ : state) {
    for (auto& h : handlers) h(1);
  }
  // Makes the sum observable, so the compiler cannot drop the additions as unused.
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_StdFunctionVectorRaise)->Arg(1)->Arg(8)->Arg(64);

}  // namespace

BENCHMARK_MAIN();
