/*
 * Caches frame-rate figures for display: enabling takes a first set, and Update takes another once
 * the interval has passed or while the cached set counts no frames.
 */
#include "platform/ui/FpsCounter.h"

#include "platform/runtime/Time.h"

namespace platform {

FrameRateFigures FpsCounter::figures() const { return Time::frameTimes().Figures(windowSeconds); }

void FpsCounter::OnEnable() {
  shown_ = figures();
  nextRefresh_ = Time::unscaledTime() + refreshInterval;
}

void FpsCounter::Update() {
  if (Time::unscaledTime() < nextRefresh_ && shown_.frames > 0) return;
  shown_ = figures();
  nextRefresh_ = Time::unscaledTime() + refreshInterval;
}

}  // namespace platform
