#pragma once
// Haptics: short vibrations of the current engine's device, for game code.
//
//   Haptics::Vibrate(40);   // 40 ms
//
// Every vibration asked writes a `haptic` trace line (`ms`). With vibration switched off
// (SetEnabled(false)) nothing is asked and nothing is traced. Durations are clamped to
// 1..MAX_MS; strength to 0..1.

#include <memory>

#include "platform/runtime/HapticsBackend.h"

namespace platform {

struct HapticsState {
  std::unique_ptr<HapticsBackend> backend;
  bool enabled = true;
};

class Haptics {
 public:
  static constexpr int MAX_MS = 1000;

  Haptics() = delete;

  static void Vibrate(int ms, float strength = 1.0f);
  static bool enabled();
  static void SetEnabled(bool enabled);
  // Replaces the engine's backend (null: a fresh NullHaptics).
  static void SetBackend(std::unique_ptr<HapticsBackend> backend);
  static HapticsBackend& backend();
};

}  // namespace platform
