#include "platform/engine/Engine.h"

#include <cmath>

#include "platform/base/Assert.h"
#include "platform/base/Log.h"
#include "platform/data/AssetCache.h"
#include "platform/data/SceneFile.h"
#include "platform/data/Settings.h"
#include "platform/data/SettingsStore.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      runtime_(options.seed, options.screenWidth, options.screenHeight),
      routines_(runtime_.time()),
      settings_(SettingsStore::InMemory()),
      assets_(std::make_unique<AssetCache>()),
      lifecycle_(std::make_unique<Lifecycle>()),
      physics_(std::make_unique<PhysicsWorld>(*lifecycle_)),
      scenes_(std::make_unique<SceneManager>()) {
  TK_ASSERT(current == nullptr, "only one Engine may exist at a time");
  // The seams through which the layers below reach the layers above them.
  lifecycle_->SetForeignDestroyer([this](Object& object) {
    auto* asset = dynamic_cast<DataAsset*>(&object);
    if (asset) assets_->Unload(*asset);
    return asset != nullptr;
  });
  scenes_->SetSafePointHook([this] { settings_->Checkpoint(); });
  SceneFile::SetRectReader(&RectTransform::ReadRect);
  MakeCurrent(this);
}

Engine::~Engine() {
  scenes_->UnloadAll();
  lifecycle_->RunPendingDestroys(INFINITY);
  routines_.KillAll();  // scheduler routines own no object; end them while the engine is current
  MakeCurrent(nullptr);
}

void Engine::MakeCurrent(Engine* engine) {
  current = engine;
  Runtime::SetCurrent(engine ? &runtime_ : nullptr);
  Log::SetTraceHook(engine ? &Trace::LogLine : nullptr);
  RoutineRunner::SetCurrent(engine ? &routines_ : nullptr);
  Lifecycle::SetCurrent(engine ? lifecycle_.get() : nullptr);
  SceneManager::SetCurrent(engine ? scenes_.get() : nullptr);
  AssetCache::SetCurrent(engine ? assets_.get() : nullptr);
  Settings::SetStore(engine ? settings_.get() : nullptr);
  PhysicsWorld::SetCurrent(engine ? physics_.get() : nullptr);
  AnimationSystem::SetCurrent(engine ? &animation_ : nullptr);
  TweenRunner::SetCurrent(engine ? &tweens_ : nullptr);
  UIEventSystem::SetCurrent(engine ? &uiEvents_ : nullptr);
}

Engine& Engine::Current() {
  TK_ASSERT(current != nullptr, "no Engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetClipboard(std::unique_ptr<ClipboardBackend> clipboard) { runtime_.SetClipboard(std::move(clipboard)); }

void Engine::SetSettingsStore(std::unique_ptr<SettingsStore> store) {
  TK_ASSERT(store != nullptr, "the engine always has a settings store");
  settings_ = std::move(store);
  if (current == this) Settings::SetStore(settings_.get());
}

void Engine::Step() { Step(HEADLESS_FRAME_TIME); }

void Engine::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step(HEADLESS_FRAME_TIME);
}

void Engine::Step(float unscaledDeltaTime) {
  StepExactly(options_.headless ? 1.0 / 60.0 : static_cast<double>(unscaledDeltaTime));
}

void Engine::StepExactly(double unscaledDeltaTime) {
  // 1. Time, input edges, application pause.
  TimeState& time = runtime_.time();
  ApplicationState& application = runtime_.application();
  time.Advance(unscaledDeltaTime);
  runtime_.input().BeginFrame();
  if (application.pendingPause) {
    const bool paused = *application.pendingPause;
    application.pendingPause.reset();
    if (paused != application.paused) {
      application.paused = paused;
      lifecycle_->BroadcastApplicationPause(paused);
      // A paused app may be killed without notice: a safe point, after the pause handlers
      // (a request to the store's writer thread; it returns at once).
      if (paused) settings_->Checkpoint();
    }
  }

  runtime_.RunPosted();

  // 2. Scene loads requested in earlier frames.
  scenes_->FinishPendingLoads();

  // 3. Start.
  lifecycle_->RunStarts();

  // 4. Fixed steps.
  RunFixedSteps();

  // 5. UI event system.
  const InputState& input = runtime_.input();
  uiEvents_.Process(input.pointerEvents(), input.mouseScrollDelta(), input.pointerPosition());

  // 6. Update, routines, scheduler, tweens.
  lifecycle_->RunUpdate();
  routines_.RunLane(RoutineRunner::Lane::Component);
  routines_.RunLane(RoutineRunner::Lane::Update);
  tweens_.Update(time.deltaTime);

  // 7. Animators and particle systems.
  animation_.Step(time.deltaTime);

  // 8. LateUpdate, scheduler's late segment.
  lifecycle_->RunLateUpdate();
  routines_.RunLane(RoutineRunner::Lane::LateUpdate);

  // 9. Render.
  if (renderer_) renderer_->Render();

  // 10. End-of-frame routines, pending destroys.
  routines_.RunEndOfFrame();
  lifecycle_->RunPendingDestroys(time.time);
}

void Engine::RunFixedSteps() {
  // At most maximumDeltaTime / fixedDeltaTime steps per frame; the fixed clock then skips
  // ahead so that a long frame does not leave a debt for the frames after it.
  TimeState& time = runtime_.time();
  const int maxSteps = std::max(1, static_cast<int>(time.maximumDeltaTime / time.fixedDeltaTime));
  int steps = 0;
  while (time.fixedTime + time.fixedDeltaTime <= time.time + TimeState::EPSILON && steps < maxSteps) {
    time.fixedTime += time.fixedDeltaTime;
    ++time.fixedStepCount;
    time.inFixedTimeStep = true;
    struct Leave {
      TimeState& t;
      ~Leave() { t.inFixedTimeStep = false; }
    } leave{time};
    lifecycle_->RunFixedUpdate();
    routines_.RunLane(RoutineRunner::Lane::FixedUpdate);
    physics_->Step(time.fixedDeltaTime);
    physics_->DispatchTriggerEnters();
    ++steps;
  }
  if (steps == maxSteps && time.fixedTime + time.fixedDeltaTime <= time.time) time.fixedTime = time.time;
}

}  // namespace platform
