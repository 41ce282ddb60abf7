#pragma once
// SdlHaptics: vibrations through SDL's haptics, for windowed runs (a phone's vibrator, a
// pad's rumble). Uses the first haptic device that can rumble; with none (a desktop, a
// server) it does nothing and says so once, at info level. The facade traces every
// vibration asked either way.

#include <memory>

#include "platform/runtime/HapticsBackend.h"

typedef struct _SDL_Haptic SDL_Haptic;

namespace render {

class SdlHaptics : public platform::HapticsBackend {
 public:
  static std::unique_ptr<SdlHaptics> Open();  // never null
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool present() const { return device_ != nullptr; }
  void Vibrate(int ms, float strength) override;

 private:
  SdlHaptics() = default;

  bool sdlHaptic_ = false;
  SDL_Haptic* device_ = nullptr;
};

}  // namespace render
