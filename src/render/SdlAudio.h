#pragma once
// SdlAudio: the engine's sound through SDL2_mixer, for windowed runs and the browser.
//
// Open() starts SDL's audio and the mixer (44.1 kHz stereo, 16 channels for one-shot clips
// and the music stream for the loop). When there is no device (no sound card, a server)
// it logs one warning and plays nothing; the facade still traces every clip, so the game
// and its trace are the same either way. SDL_AUDIODRIVER=disk mixes into a file instead.
//
// Clips are read on first use from the assets folder, sounds/NAME.wav (the path is checked
// like every asset path), and kept until the backend goes; one that cannot be read is
// logged once and skipped. Plain SDL2_mixer calls only, so the same code serves the
// browser build, where the page resumes the audio at the first touch.

#include <map>
#include <memory>
#include <string>

#include "platform/runtime/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace render {

class SdlAudio : public platform::AudioBackend {
 public:
  static constexpr int FREQUENCY = 44100;
  static constexpr int CHANNELS = 16;  // one-shot clips playing at once

  // Never null: without a device the backend is silent (open() is false).
  static std::unique_ptr<SdlAudio> Open();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool open() const { return open_; }

  void PlayClip(const std::string& name, float volume) override;
  void PlayMusic(const std::string& name, float volume) override;
  void StopMusic() override;
  void SetMusicVolume(float volume) override;

 private:
  SdlAudio() = default;
  // The file of a clip, or "" (logged once per name) when the name is not a valid asset path.
  std::string PathOf(const std::string& name);

  bool sdlAudio_ = false;                     // SDL's audio subsystem started by us
  bool open_ = false;                         // the mixer has a device
  std::map<std::string, Mix_Chunk*> clips_;   // null: could not be read (not tried again)
  std::map<std::string, Mix_Music*> musics_;  // likewise
};

}  // namespace render
