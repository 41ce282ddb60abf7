#pragma once
// AudioBackend: what plays the engine's sounds. Windowed runs use SDL2_mixer (render/);
// headless runs and tests a NullAudio, which plays nothing and remembers what it was asked.
//
// Clips are named without folder or extension ("hit_fire"); a backend finds them itself
// (the mixer reads assets/sounds/NAME.wav). A clip that cannot be found or played is the
// backend's warning to log; the game never hears of it and goes on.

#include <string>

namespace platform {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a one-shot clip at volume 0..1, mixed over whatever plays.
  virtual void PlayClip(const std::string& name, float volume) = 0;
  // Starts a clip that loops until StopMusic or the next PlayMusic, at volume 0..1.
  virtual void PlayMusic(const std::string& name, float volume) = 0;
  virtual void StopMusic() = 0;
  // The loop's volume, changed while it plays.
  virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace platform
