/*
 * Passes vibration requests to the current Runtime's backend after the enabled switch and the
 * clamps.
 */
#include "platform/runtime/Haptics.h"

#include <algorithm>

#include "platform/runtime/NullHaptics.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform {

void Haptics::Vibrate(int ms, float strength) {
  HapticsState& haptics = Runtime::Current().haptics();
  if (!haptics.enabled) return;
  // Zero and negative durations still vibrate: 0 becomes 1 and 5000 becomes 1000. The trace line
  // carries this clamped value, not the one asked for.
  const int clamped = std::clamp(ms, 1, MAX_MS);
  haptics.backend->Vibrate(clamped, std::clamp(strength, 0.0f, 1.0f));
  TraceEvent("haptic").Int("ms", clamped);
}

bool Haptics::enabled() { return Runtime::Current().haptics().enabled; }
void Haptics::SetEnabled(bool enabled) { Runtime::Current().haptics().enabled = enabled; }

void Haptics::SetBackend(std::unique_ptr<HapticsBackend> backend) {
  // The assignment destroys the previous backend, so references obtained from backend() end here.
  Runtime::Current().haptics().backend = backend ? std::move(backend) : std::make_unique<NullHaptics>();
}

HapticsBackend& Haptics::backend() { return *Runtime::Current().haptics().backend; }

}  // namespace platform
