/*
 * Plays one-shot clips and one looping music stream by name, loading each sound the first time it
 * is asked for and caching the result, failures included. Open sets two flags as it goes, one for
 * SDL's audio subsystem and one for the mixer device; the playing methods do nothing without the
 * second, and the destructor undoes only what the flags say was started.
 */
#include "render/SdlAudio.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/base/Log.h"
#include "platform/data/Assets.h"

namespace render {

namespace {

// Clamps first, because the mixer takes a negative volume as a query and changes nothing. The
// added 0.5 rounds to nearest: with a maximum of 128, 0.7 gives 90.1 and so 90, where plain
// truncation would give 89.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    platform::Log::Warning("no sound: SDL's audio does not start ({}); the game plays on silently", SDL_GetError());
    return audio;
  }
  // Set before the mixer is tried, so that the subsystem is still shut down when no device opens.
  audio->sdlAudio_ = true;
  if (Mix_OpenAudio(FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    platform::Log::Warning("no sound: no audio device opens ({}); the game plays on silently", Mix_GetError());
    return audio;
  }
  audio->open_ = true;
  Mix_AllocateChannels(CHANNELS);
  return audio;
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  // Playback is halted by now, and the chunks and music must be freed before Mix_CloseAudio. Null
  // entries stand for failed loads.
  for (auto& [name, chunk] : clips_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  for (auto& [name, music] : musics_) {
    if (music) Mix_FreeMusic(music);
  }
  if (open_) Mix_CloseAudio();
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::PathOf(const std::string& name) {
  const auto path = platform::Assets::Resolve("sounds/" + name + ".wav");
  if (!path) {
    platform::Log::Warning("sound {}: {}", name, path.error());
    return {};
  }
  return path.value().string();
}

void SdlAudio::PlayClip(const std::string& name, float volume) {
  if (!open_) return;
  auto found = clips_.find(name);
  if (found == clips_.end()) {
    const std::string path = PathOf(name);
    Mix_Chunk* chunk = path.empty() ? nullptr : Mix_LoadWAV(path.c_str());
    if (!path.empty() && !chunk) platform::Log::Warning("sound {}: cannot read {}: {}", name, path, Mix_GetError());
    // A failed load is stored as null too, so later calls find the entry and neither read the disk
    // nor log again.
    found = clips_.emplace(name, chunk).first;
  }
  if (!found->second) return;
  // Every channel busy: the clip is dropped rather than cutting one that plays.
  const int channel = Mix_PlayChannel(-1, found->second, 0);
  // A channel keeps its volume from the clip before, so it is set on every play, and only after
  // the play call, which picks the channel.
  if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

void SdlAudio::PlayMusic(const std::string& name, float volume) {
  if (!open_) return;
  auto found = musics_.find(name);
  if (found == musics_.end()) {
    const std::string path = PathOf(name);
    Mix_Music* music = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
    if (!path.empty() && !music) platform::Log::Warning("music {}: cannot read {}: {}", name, path, Mix_GetError());
    found = musics_.emplace(name, music).first;
  }
  // Music that cannot be loaded still ends the track before it, so the wrong tune does not play
  // on.
  if (!found->second) {
    Mix_HaltMusic();
    return;
  }
  Mix_VolumeMusic(MixVolume(volume));
  // The -1 loops the track until it is halted or replaced.
  if (Mix_PlayMusic(found->second, -1) != 0) platform::Log::Warning("music {}: {}", name, Mix_GetError());
}

void SdlAudio::StopMusic() {
  if (open_) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
  if (open_) Mix_VolumeMusic(MixVolume(volume));
}

}  // namespace render
