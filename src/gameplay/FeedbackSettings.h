#pragma once
// FeedbackSettings: the player's sound and vibration settings ("Sound", "Volume",
// "Vibration" on the HUD's settings panel), kept in the settings store and applied to the
// engine's Audio and Haptics.
//
// The component lives in the start-up scene and persists: when created it applies what is
// stored and names the tap every control plays. The static calls are what the settings
// panel uses: each Set stores the value at once and applies it. Missing keys (a first run,
// or after "Reset Player Prefs") read as the defaults: sound on at DEFAULT_VOLUME,
// vibration on.

#include <string>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class FeedbackSettings : public platform::Component {
 public:
  static constexpr const char* SOUND_KEY = "SoundOn";          // int: 1 on, 0 off
  static constexpr const char* VOLUME_KEY = "SoundVolume";     // float 0..1
  static constexpr const char* VIBRATION_KEY = "VibrationOn";  // int: 1 on, 0 off
  static constexpr float DEFAULT_VOLUME = 0.8f;

  std::string tapClip = "ui_tap";  // the clip a finger landing on any control plays

  void Awake() override;

  // Store -> Audio and Haptics.
  static void Apply();
  static bool Sound();
  static void SetSound(bool on);
  static float Volume();  // 0..1
  static void SetVolume(float volume);
  static bool Vibration();
  static void SetVibration(bool on);

  static void Describe(platform::TypeDescription<FeedbackSettings>& type) {
    type.Field("tapClip", &FeedbackSettings::tapClip);
  }
};
