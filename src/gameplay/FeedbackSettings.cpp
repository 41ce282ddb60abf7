/*
 * Reads and writes the player's sound and vibration choices and passes them on to the engine.
 * Awake pushes the stored values through the getters, while each setter stores and applies its own
 * value.
 */
#include "gameplay/FeedbackSettings.h"

#include <algorithm>

#include "platform/data/Settings.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Haptics.h"

using platform::Settings;

void FeedbackSettings::Awake() {
  Apply();
  platform::Audio::SetTapClip(tapClip);
}

void FeedbackSettings::Apply() {
  platform::Audio::SetVolume(Volume());
  platform::Audio::SetEnabled(Sound());
  platform::Haptics::SetEnabled(Vibration());
}

bool FeedbackSettings::Sound() { return Settings::GetInt(SOUND_KEY, 1) != 0; }

void FeedbackSettings::SetSound(bool on) {
  Settings::SetInt(SOUND_KEY, on ? 1 : 0);
  platform::Audio::SetEnabled(on);
}

// Clamped on reading too, because the store may hold any float: 1.5 reads as 1.
float FeedbackSettings::Volume() { return std::clamp(Settings::GetFloat(VOLUME_KEY, DEFAULT_VOLUME), 0.0f, 1.0f); }

void FeedbackSettings::SetVolume(float volume) {
  // Clamped once, so the stored and the applied volume are the same.
  const float clamped = std::clamp(volume, 0.0f, 1.0f);
  Settings::SetFloat(VOLUME_KEY, clamped);
  platform::Audio::SetVolume(clamped);
}

bool FeedbackSettings::Vibration() { return Settings::GetInt(VIBRATION_KEY, 1) != 0; }

void FeedbackSettings::SetVibration(bool on) {
  Settings::SetInt(VIBRATION_KEY, on ? 1 : 0);
  platform::Haptics::SetEnabled(on);
}
