#pragma once
// Audio: the sound of the current engine, for game code.
//
//   Audio::Play("hit_fire");        // a one-shot clip
//   Audio::PlayMusic("music_level1");  // the scene's loop (the same loop already playing goes on)
//
// Every clip started writes a `sound` trace line (`name`, and `volume`, the level it was
// started at, 0..1). With the sound switched off (SetEnabled(false)) nothing starts and
// nothing is traced: a trace that shows no `sound` line after a `prefs_set` of the switch
// to 0 is a muted game, not a silent one. The music loop is remembered while muted and
// starts again (traced again) when the sound is switched back on.
//
// The tap: the clip every control plays when a finger lands on it (Selectable), named by
// the game with SetTapClip; none until then.
//
// Headless runs have a NullAudio; a windowed run replaces it with the mixer. A mixer that
// could not open a device still gets every call: it logs once and plays nothing.

#include <memory>
#include <string>

#include "platform/runtime/AudioBackend.h"

namespace platform {

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  bool enabled = true;
  float volume = 1.0f;        // master level of every clip and the loop, 0..1
  std::string tapClip;        // "" plays no tap
  std::string music;          // the loop asked for last ("" after StopMusic)
  bool musicPlaying = false;  // whether the backend plays it now (not while muted)
};

class Audio {
 public:
  Audio() = delete;

  static void Play(const std::string& name);
  static void PlayMusic(const std::string& name);
  static void StopMusic();
  // The control tap (see above).
  static void PlayTap();
  static void SetTapClip(const std::string& name);

  static bool enabled();
  static void SetEnabled(bool enabled);
  static float volume();
  // Clamped to 0..1; the loop that plays follows at once, clips from the next one.
  static void SetVolume(float volume);
  static const std::string& music();

  // Replaces the engine's backend (null: a fresh NullAudio). The loop asked for goes on
  // in the new backend.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  static AudioBackend& backend();
};

}  // namespace platform
