#pragma once
// Engine: owns the object world and the services of one run, and runs the frame.
//
// Exactly one Engine is current at a time. It sits above every subsystem: while it runs it
// makes each of them current (Runtime, Lifecycle, SceneManager, RoutineRunner, AssetCache,
// the settings store, PhysicsWorld, AnimationSystem, TweenRunner), and the static facades
// (Time, Input, Random, Screen, Application, Instantiate, Destroy, ...) and the subsystems
// above reach them through those, never through the Engine. Tests make one per test:
// `platform::Engine engine; ... engine.Step();`.
//
// One frame, in this order (Step):
//   1. advance time; take this frame's input edges; deliver a pending application pause
//   2. finish any scene load that is ready
//   3. Start for every enabled component that has not started
//   4. fixed steps while the fixed clock is behind game time (capped): FixedUpdate, the
//      scheduler's fixed segment, the physics step, trigger callbacks
//   5. UI event system: this frame's pointer notifications
//   6. Update; component routines due; the scheduler's update segment; tweens
//   7. animators and particle systems
//   8. LateUpdate; the scheduler's late segment
//   9. render (windowed only)
//  10. routines waiting for the end of the frame; pending destroys
// Destroying the Engine destroys every object, with OnDisable and OnDestroy.
//
// The settings store's writer thread is asked to checkpoint at safe points: after every
// scene load, when the application is paused, and when the store is closed at the end. It
// also checkpoints by itself as its log grows; the main thread never waits for one.

#include <cstdint>
#include <memory>

#include "platform/animation/AnimationSystem.h"
#include "platform/base/Callback.h"
#include "platform/objects/Lifecycle.h"
#include "platform/objects/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/routines/RoutineRunner.h"
#include "platform/runtime/Runtime.h"
#include "platform/tweens/TweenRunner.h"
#include "platform/ui/UIEventSystem.h"

namespace platform {

class AssetCache;
class SettingsStore;

struct EngineOptions {
  bool headless = true;  // headless: every frame lasts exactly 1/60 s
  int screenWidth = 540;
  int screenHeight = 960;
  std::uint32_t seed = 1;
};

// What the window layer draws at step 9.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void Render() = 0;
};

class Engine {
 public:
  static constexpr float HEADLESS_FRAME_TIME = 1.0f / 60.0f;

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of HEADLESS_FRAME_TIME (headless) or of the given real duration.
  void Step();
  void Step(float unscaledDeltaTime);
  // One frame of exactly this length, headless or not (a replay plays each frame with the
  // length it had when recorded). A headless frame is 1.0 / 60.0.
  void StepExactly(double unscaledDeltaTime);
  // Runs n frames of HEADLESS_FRAME_TIME.
  void StepFrames(int n);

  const EngineOptions& options() const { return options_; }
  Runtime& runtime() { return runtime_; }
  TimeState& time() { return runtime_.time(); }
  InputState& input() { return runtime_.input(); }
  XorShift128& random() { return runtime_.random(); }
  ScreenState& screen() { return runtime_.screen(); }
  ApplicationState& application() { return runtime_.application(); }
  SceneManager& scenes() { return *scenes_; }
  Lifecycle& lifecycle() { return *lifecycle_; }
  PhysicsWorld& physics() { return *physics_; }
  Trace& trace() { return runtime_.trace(); }
  AnimationSystem& animation() { return animation_; }
  RoutineRunner& routines() { return routines_; }
  UIEventSystem& uiEvents() { return uiEvents_; }
  TweenRunner& tweens() { return tweens_; }
  ClipboardBackend& clipboard() { return runtime_.clipboard(); }
  // Replaces the clipboard (a memory clipboard until then). Not null.
  void SetClipboard(std::unique_ptr<ClipboardBackend> clipboard);
  // A store in memory until the run sets another; never null.
  SettingsStore& settings() { return *settings_; }
  void SetSettingsStore(std::unique_ptr<SettingsStore> store);
  // The data assets of this run (see Assets for game code).
  AssetCache& assets() { return *assets_; }

  // Not owned; null for none (headless).
  void SetRenderer(FrameRenderer* renderer) { renderer_ = renderer; }

  // Runs action at step 1 of the next frame, on the main thread: how platform services
  // (a system prompt, say) answer later without reaching into the middle of a frame.
  void Post(Action action) { runtime_.Post(std::move(action)); }

 private:
  void RunFixedSteps();
  // Makes this engine's subsystems current, or (null) none.
  void MakeCurrent(Engine* engine);

  EngineOptions options_;
  Runtime runtime_;  // first: time, trace and the clipboard outlive every other part
  RoutineRunner routines_;
  UIEventSystem uiEvents_;
  AnimationSystem animation_;
  TweenRunner tweens_;
  std::unique_ptr<SettingsStore> settings_;  // outlives the objects, whose OnDestroy may use it
  std::unique_ptr<AssetCache> assets_;       // likewise
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<PhysicsWorld> physics_;  // outlives the scenes: their colliders leave it as they go
  std::unique_ptr<SceneManager> scenes_;
  FrameRenderer* renderer_ = nullptr;
};

}  // namespace platform
