/*
 * Keeps the wanted sound state in the Runtime's AudioState and passes to the backend only what
 * should be heard. The name of the loop and the musicPlaying flag are separate, so that muting can
 * stop the loop yet remember which one to restart. Starts made through Play and StartMusic are
 * traced.
 */
#include "platform/runtime/Audio.h"

#include <algorithm>

#include "platform/runtime/NullAudio.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace platform {

namespace {

AudioState& State() { return Runtime::Current().audio(); }

void Started(const std::string& name, float volume) {
  TraceEvent("sound").String("name", name).Float("volume", volume);
}

void StartMusic(AudioState& audio) {
  audio.backend->PlayMusic(audio.music, audio.volume);
  audio.musicPlaying = true;
  Started(audio.music, audio.volume);
}

}  // namespace

void Audio::Play(const std::string& name) {
  AudioState& audio = State();
  if (!audio.enabled || name.empty()) return;
  audio.backend->PlayClip(name, audio.volume);
  Started(name, audio.volume);
}

void Audio::PlayMusic(const std::string& name) {
  AudioState& audio = State();
  if (name.empty()) {
    StopMusic();
    return;
  }
  // While muted, asking for the remembered loop again changes nothing, and another name merely
  // replaces it. When enabled, a loop with the same name that is not playing falls through and
  // starts.
  if (audio.music == name && (audio.musicPlaying || !audio.enabled)) return;  // the same loop goes on
  audio.music = name;
  if (audio.enabled) StartMusic(audio);
}

void Audio::StopMusic() {
  AudioState& audio = State();
  if (audio.musicPlaying) audio.backend->StopMusic();
  audio.music.clear();
  audio.musicPlaying = false;
}

// Goes through Play, so an empty tap clip or muted sound gives neither a call nor a trace line.
void Audio::PlayTap() { Play(State().tapClip); }
void Audio::SetTapClip(const std::string& name) { State().tapClip = name; }

bool Audio::enabled() { return State().enabled; }

void Audio::SetEnabled(bool enabled) {
  AudioState& audio = State();
  if (audio.enabled == enabled) return;
  audio.enabled = enabled;
  if (!enabled && audio.musicPlaying) {
    audio.backend->StopMusic();
    // music keeps its name, which is what the branch below needs to start the loop again.
    audio.musicPlaying = false;
  } else if (enabled && !audio.music.empty()) {
    StartMusic(audio);
  }
}

float Audio::volume() { return State().volume; }

void Audio::SetVolume(float volume) {
  AudioState& audio = State();
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  if (clamped == audio.volume) return;
  audio.volume = clamped;
  // Without a playing loop the stored level is enough, because StartMusic hands it over at the
  // next start.
  if (audio.musicPlaying) audio.backend->SetMusicVolume(clamped);
}

const std::string& Audio::music() { return State().music; }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& audio = State();
  // The old backend must stop before the assignment below destroys it. musicPlaying stays true
  // across the swap, so the new backend takes up the loop, without a second trace line.
  if (audio.musicPlaying && audio.backend) audio.backend->StopMusic();
  audio.backend = backend ? std::move(backend) : std::make_unique<NullAudio>();
  if (audio.musicPlaying) audio.backend->PlayMusic(audio.music, audio.volume);
}

AudioBackend& Audio::backend() { return *State().backend; }

}  // namespace platform
