#pragma once
// Time: the game clock of the current engine.
//
// Headless, every frame lasts exactly 1/60 s; windowed, the measured frame time capped at
// maximumDeltaTime. deltaTime is scaled by timeScale. Inside the fixed steps, deltaTime
// and time read the fixed step's values, as physics and fixed-segment routines expect.

#include "platform/runtime/FrameTimeHistory.h"

namespace platform {

struct TimeState {
  // Slack for comparing clocks with due times: sums of 1/60 s frames are not exact in
  // binary, and a wait of 0.5 s must end on frame 30, not 31.
  static constexpr double EPSILON = 1e-7;

  double time = 0.0;  // scaled game time at the start of this frame's Update
  double unscaledTime = 0.0;
  double fixedTime = 0.0;  // game time of the last fixed step
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1.0f;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
  long long fixedStepCount = 0;  // physics steps begun so far (the current one included)
  bool inFixedTimeStep = false;
  FrameTimeHistory frameTimes;  // every frame's unscaled duration

  // Step 1 of a frame: advance both clocks by a frame of unscaledDelta seconds.
  // Headless frames pass 1.0 / 60 exactly, so that game time stays a whole number of frames.
  void Advance(double unscaledDelta);
};

class Time {
 public:
  Time() = delete;

  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  // Negative scales read as 0. Every change of the value writes the trace event
  // `time_scale` (value); setting the scale it already has writes nothing.
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int frameCount();
  static bool inFixedTimeStep();
  // The latest frames' real durations (FPS figures).
  static const FrameTimeHistory& frameTimes();
  // Double-precision game time, for schedules that must not drift over long runs.
  static double timeAsDouble();
};

}  // namespace platform
