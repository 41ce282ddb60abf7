// One hit, from the hazard's trigger contact to the last listener: DamageComponent,
// DamageManager, HealPoints with its bar, the hub relays and the game's listeners of the hit
// (three on the hit event, two on the health change), the shrink sequence and the authored
// callback. Against a baseline that does the same arithmetic and calls as many plain
// std::function listeners, measured in the same run.

#include <functional>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "gameplay/DamageComponent.h"
#include "gameplay/DamageManager.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "gameplay/ProgressBarUI.h"
#include "platform/engine/Engine.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Invokables.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace {

constexpr int BATCH = 256;  // hazards used up between two rebuilds (outside the timing)

// Stands in for the game's listeners: Player's relays and effects, the animation driver,
// the floating numbers, the health bar of the HUD.
class Listener : public platform::Component {
 public:
  void OnHpChanged() { GameplayEvents::instance()->OnPlayerHealPointsChanged.Raise(); }
  void OnDamageApplied(const Damage& damage, float total) { sum += static_cast<float>(damage.damageType) + total; }
  void OnCombo(const DamageManager::DamageCombo& combo, float total) { sum += combo.extraDamageAmount + total; }
  void OnHealth() { sum += 1.0f; }
  void Break() { sum += 2.0f; }
  float sum = 0.0f;
};

void BM_DamagePlayerFromTriggerContact(benchmark::State& state) {
  platform::Engine engine;
  platform::Invokables::Register<Listener, &Listener::Break>("BenchListener", "Break");
  GameplayEvents& events = GameplayEvents::Create();
  auto* figure = platform::GameObject::Create("figure");
  auto* player = figure->AddComponent<Player>();
  auto* health = figure->AddComponent<HealPoints>();
  health->SetMax(1e30f);
  player->HealPoints = health;
  auto* barObject = platform::GameObject::Create("bar");
  auto* bar = barObject->AddComponent<ProgressBarUI>();
  bar->fillImage = barObject->AddComponent<platform::Image>();
  health->progressBar = bar;
  DamageManager::Create(player);

  auto* listener = platform::GameObject::Create("listeners")->AddComponent<Listener>();
  health->OnTakeDamage.Subscribe(platform::Bind<&Listener::OnHpChanged>(listener));
  health->OnTakeDamage.Subscribe(platform::Bind<&Listener::OnHealth>(listener));
  events.OnPlayerHealPointsChanged.Subscribe(platform::Bind<&Listener::OnHealth>(listener));
  for (int i = 0; i < 3; ++i) {
    events.OnDamageApplied.Subscribe(platform::Bind<&Listener::OnDamageApplied>(listener));
    events.OnDamageComboPerformed.Subscribe(platform::Bind<&Listener::OnCombo>(listener));
  }
  engine.Step();  // Start: health at its maximum

  std::vector<DamageComponent*> hazards;
  std::vector<platform::GameObject*> objects;
  auto rebuild = [&] {
    for (auto* o : objects) platform::DestroyImmediate(o);
    objects.clear();
    hazards.clear();
    engine.tweens().Update(1.0f);  // ends the bar tweens, drops the sequences of the destroyed hazards
    const DamageType types[] = {DamageType::Water, DamageType::Lighting, DamageType::Fire, DamageType::Car};
    for (int i = 0; i < BATCH; ++i) {
      auto* o = platform::GameObject::Create("hazard");
      o->AddComponent<platform::BoxCollider>()->isTrigger = true;
      auto* hazard = o->AddComponent<DamageComponent>();
      hazard->damage = Damage{o, types[i % 4], 15.0f};
      hazard->OnPlayerHitted.AddCall(listener->gameObject(), "BenchListener", "Break");
      objects.push_back(o);
      hazards.push_back(hazard);
    }
  };
  rebuild();
  auto* contact = figure->AddComponent<platform::BoxCollider>();
  std::size_t next = 0;
  long long rebuilding = 0;  // allocations of the rebuilds, left out of the count
  const long long before = bench_support::allocations.load();
  for (auto _ : state) {
    if (next == hazards.size()) {
      state.PauseTiming();
      const long long start = bench_support::allocations.load();
      rebuild();
      rebuilding += bench_support::allocations.load() - start;
      next = 0;
      state.ResumeTiming();
    }
    hazards[next++]->OnTriggerEnter(*contact);
  }
  benchmark::DoNotOptimize(listener->sum);
  state.counters["allocs/hit"] =
      benchmark::Counter(static_cast<double>(bench_support::allocations.load() - before - rebuilding) /
                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DamagePlayerFromTriggerContact);

// Baseline: the combo lookup, the clamp and as many calls through std::function, nothing else.
void BM_PlainHitBaseline(benchmark::State& state) {
  float sum = 0.0f;
  float current = 1e30f;
  int damageState = 0;
  std::vector<std::function<void()>> onHealth(3, [&] { sum += 1.0f; });
  std::vector<std::function<void(int, float)>> onHit(
      3, [&](int type, float total) { sum += static_cast<float>(type) + total; });
  std::function<void()> onHitted = [&] { sum += 2.0f; };
  const int types[] = {4, 2, 8, 32};
  int i = 0;
  for (auto _ : state) {
    const int type = types[i++ % 4];
    const int key = damageState | type;
    const float extra = key == 6 || key == 24 ? 10.0f : key == 68 || key == 40 ? 20.0f : 0.0f;
    const float total = 15.0f + extra;
    current = std::max(0.0f, current - total);
    for (auto& f : onHealth) f();
    for (auto& f : onHit) f(type, total);
    damageState = extra > 0.0f ? 0 : (type <= 16 ? type : 0);
    onHitted();
    benchmark::DoNotOptimize(current);
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainHitBaseline);

}  // namespace

BENCHMARK_MAIN();
