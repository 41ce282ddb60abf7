/*
 * Finds one haptic device that can rumble, keeps it open for the object's life and plays simple
 * rumbles on it. Open always returns an object; when the subsystem or a device is lacking, device_
 * stays null and Vibrate returns at once.
 */
#include "render/SdlHaptics.h"

#include <SDL.h>

#include "platform/base/Log.h"

namespace render {

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
  std::unique_ptr<SdlHaptics> haptics(new SdlHaptics());
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
    platform::Log::Info("no vibration: SDL's haptics do not start ({})", SDL_GetError());
    return haptics;
  }
  haptics->sdlHaptic_ = true;
  // Stops at the first device that both supports rumble and initialises it; others are closed
  // again. A negative count, SDL's error result, skips the loop.
  for (int i = 0; i < SDL_NumHaptics() && !haptics->device_; ++i) {
    SDL_Haptic* device = SDL_HapticOpen(i);
    if (!device) continue;
    if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
      haptics->device_ = device;
    } else {
      SDL_HapticClose(device);
    }
  }
  if (!haptics->device_) platform::Log::Info("no vibration: this device has no haptic motor");
  return haptics;
}

SdlHaptics::~SdlHaptics() {
  // The device is closed before the subsystem it belongs to is shut down.
  if (device_) SDL_HapticClose(device_);
  if (sdlHaptic_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Vibrate(int ms, float strength) {
  if (!device_) return;
  if (SDL_HapticRumblePlay(device_, strength, static_cast<Uint32>(ms)) != 0) {
    platform::Log::Info("vibration failed: {}", SDL_GetError());
  }
}

}  // namespace render
