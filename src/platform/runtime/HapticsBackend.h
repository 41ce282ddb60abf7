#pragma once
// HapticsBackend: what vibrates the device. Windowed runs use SDL's haptics (render/),
// the browser its vibrate call; headless runs and tests a NullHaptics that remembers what it
// was asked. A device without a motor does nothing, quietly.

namespace platform {

class HapticsBackend {
 public:
  virtual ~HapticsBackend() = default;
  // One vibration of ms milliseconds at strength 0..1 (devices without strength ignore it).
  virtual void Vibrate(int ms, float strength) = 0;
};

}  // namespace platform
