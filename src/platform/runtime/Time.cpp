/*
 * Keeps the game clock in the current Runtime's TimeState. Advance moves it by one frame, and the
 * static getters read it, with deltaTime and time switching to the fixed step's values while
 * inFixedTimeStep is set.
 */
#include "platform/runtime/Time.h"

#include <algorithm>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform {

void TimeState::Advance(double unscaledDelta) {
  unscaledDelta = std::max(0.0, unscaledDelta);
  ++frameCount;
  unscaledDeltaTime = static_cast<float>(unscaledDelta);
  frameTimes.Add(unscaledDeltaTime);
  unscaledTime += unscaledDelta;
  // The cap limits game time only, and before scaling: a 0.5 s frame at timeScale 2 with the
  // default cap of 1/3 s adds about 0.667 s to time, but the full 0.5 s to unscaledTime.
  const double scaled = std::min(unscaledDelta, static_cast<double>(maximumDeltaTime)) * timeScale;
  deltaTime = static_cast<float>(scaled);
  time += scaled;
}

namespace {
TimeState& T() { return Runtime::Current().time(); }
}  // namespace

float Time::deltaTime() {
  const auto& t = T();
  // fixedDeltaTime is stored unscaled, so a 0.02 s step at timeScale 0.5 reads as 0.01 s.
  return t.inFixedTimeStep ? t.fixedDeltaTime * t.timeScale : t.deltaTime;
}
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
const FrameTimeHistory& Time::frameTimes() { return T().frameTimes; }
float Time::time() {
  const auto& t = T();
  return static_cast<float>(t.inFixedTimeStep ? t.fixedTime : t.time);
}
double Time::timeAsDouble() {
  const auto& t = T();
  return t.inFixedTimeStep ? t.fixedTime : t.time;
}
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) { T().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::timeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) {
  const float value = std::max(0.0f, scale);
  // Compared after clamping, so setting -1 while the scale is already 0 traces nothing.
  if (value == T().timeScale) return;
  T().timeScale = value;
  TraceEvent("time_scale").Float("value", value);
}
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) { T().maximumDeltaTime = std::max(T().fixedDeltaTime, seconds); }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedTimeStep; }

}  // namespace platform
