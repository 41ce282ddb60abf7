#pragma once
// NullAudio: the audio backend of headless runs and tests. Plays nothing; keeps what it was
// asked, in order, so that a test can read it (the trace holds the same).

#include <string>
#include <vector>

#include "platform/runtime/AudioBackend.h"

namespace platform {

class NullAudio : public AudioBackend {
 public:
  struct Call {
    std::string what;  // "clip", "music", "stop" or "volume"
    std::string name;  // the clip, for "clip" and "music"
    float volume = 0.0f;
  };

  void PlayClip(const std::string& name, float volume) override { calls_.push_back({"clip", name, volume}); }
  void PlayMusic(const std::string& name, float volume) override { calls_.push_back({"music", name, volume}); }
  void StopMusic() override { calls_.push_back({"stop", {}, 0.0f}); }
  void SetMusicVolume(float volume) override { calls_.push_back({"volume", {}, volume}); }

  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
};

}  // namespace platform
