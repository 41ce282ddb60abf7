#include "platform/engine/Engine.h"

#include <cmath>

#include "platform/data/AssetCache.h"
#include "platform/base/Assert.h"
#include "platform/runtime/MemoryClipboard.h"
#include "platform/data/SettingsStore.h"

namespace platform {

namespace {
Engine* current = nullptr;
}  // namespace

Engine::Engine(EngineOptions options)
    : options_(options),
      random_(options.seed),
      routines_(time_),
      clipboard_(std::make_unique<MemoryClipboard>()),
      settings_(SettingsStore::InMemory()),
      assets_(std::make_unique<AssetCache>()),
      lifecycle_(std::make_unique<Lifecycle>()),
      physics_(std::make_unique<PhysicsWorld>(*lifecycle_)),
      scenes_(std::make_unique<SceneManager>()) {
  TK_ASSERT(current == nullptr, "only one Engine may exist at a time");
  current = this;
  screen_.width = options.screenWidth;
  screen_.height = options.screenHeight;
}

Engine::~Engine() {
  scenes_->UnloadAll();
  lifecycle_->RunPendingDestroys(INFINITY);
  routines_.KillAll();  // scheduler routines own no object; end them while the engine is current
  current = nullptr;
}

Engine& Engine::Current() {
  TK_ASSERT(current != nullptr, "no Engine is running");
  return *current;
}

bool Engine::HasCurrent() { return current != nullptr; }

void Engine::SetClipboard(std::unique_ptr<ClipboardBackend> clipboard) {
  TK_ASSERT(clipboard != nullptr, "the clipboard cannot be null");
  clipboard_ = std::move(clipboard);
}

void Engine::SetSettingsStore(std::unique_ptr<SettingsStore> store) {
  TK_ASSERT(store != nullptr, "the engine always has a settings store");
  settings_ = std::move(store);
}

void Engine::Step() { Step(HEADLESS_FRAME_TIME); }

void Engine::StepFrames(int n) {
  for (int i = 0; i < n; ++i) Step(HEADLESS_FRAME_TIME);
}

void Engine::Step(float unscaledDeltaTime) {
  // 1. Time, input edges, application pause.
  time_.Advance(options_.headless ? 1.0 / 60.0 : static_cast<double>(unscaledDeltaTime));
  input_.BeginFrame();
  if (application_.pendingPause) {
    const bool paused = *application_.pendingPause;
    application_.pendingPause.reset();
    if (paused != application_.paused) {
      application_.paused = paused;
      lifecycle_->BroadcastApplicationPause(paused);
      // A paused app may be killed without notice: a safe point, after the pause handlers.
      if (paused) settings_->Checkpoint();
    }
  }

  if (!posted_.empty()) {
    auto posted = std::move(posted_);
    posted_.clear();
    for (auto& action : posted) action();
  }

  // 2. Scene loads requested in earlier frames.
  scenes_->FinishPendingLoads();

  // 3. Start.
  lifecycle_->RunStarts();

  // 4. Fixed steps.
  RunFixedSteps();

  // 5. UI event system.
  uiEvents_.Process(input_.pointerEvents());

  // 6. Update, routines, scheduler, tweens.
  lifecycle_->RunUpdate();
  routines_.RunLane(RoutineRunner::Lane::Component);
  routines_.RunLane(RoutineRunner::Lane::Update);
  tweens_.Update(time_.deltaTime);

  // 7. Animators and particle systems.
  animation_.Step(time_.deltaTime);

  // 8. LateUpdate, scheduler's late segment.
  lifecycle_->RunLateUpdate();
  routines_.RunLane(RoutineRunner::Lane::LateUpdate);

  // 9. Render.
  if (renderer_) renderer_->Render();

  // 10. End-of-frame routines, pending destroys.
  routines_.RunEndOfFrame();
  lifecycle_->RunPendingDestroys(time_.time);
}

void Engine::RunFixedSteps() {
  // At most maximumDeltaTime / fixedDeltaTime steps per frame; the fixed clock then skips
  // ahead so that a long frame does not leave a debt for the frames after it.
  const int maxSteps = std::max(1, static_cast<int>(time_.maximumDeltaTime / time_.fixedDeltaTime));
  int steps = 0;
  while (time_.fixedTime + time_.fixedDeltaTime <= time_.time + TimeState::EPSILON && steps < maxSteps) {
    time_.fixedTime += time_.fixedDeltaTime;
    ++time_.fixedStepCount;
    time_.inFixedTimeStep = true;
    struct Leave {
      TimeState& t;
      ~Leave() { t.inFixedTimeStep = false; }
    } leave{time_};
    lifecycle_->RunFixedUpdate();
    routines_.RunLane(RoutineRunner::Lane::FixedUpdate);
    physics_->Step(time_.fixedDeltaTime);
    physics_->DispatchTriggerEnters();
    ++steps;
  }
  if (steps == maxSteps && time_.fixedTime + time_.fixedDeltaTime <= time_.time) time_.fixedTime = time_.time;
}

}  // namespace platform
