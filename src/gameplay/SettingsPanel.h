#pragma once
// SettingsPanel: the HUD's speaker button and the small panel it opens, where the player
// sets "Sound" (switch), "Volume" (slider, 0 to 100) and "Vibration" (switch). Every change
// is stored and applied at once through FeedbackSettings. The speaker opens the panel and
// closes it again, as does the panel's "Done" button; the panel shows the stored values
// each time it opens (the store may have been reset meanwhile). The level goes on while
// it is open.
//
// The panel belongs to the HUD, which slides away when the level ends (its popup covers
// the screen) and while the debug menu is open: Open then does nothing and logs a warning
// that says why, as the panel would open out of sight and out of reach.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

class SettingsPanel : public platform::Component {
 public:
  platform::Ref<platform::Button> openButton;  // the speaker
  platform::Ref<platform::GameObject> panel;   // shown while open
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::Toggle> soundToggle;
  platform::Ref<platform::Slider> volumeSlider;  // 0..100
  platform::Ref<platform::Toggle> vibrationToggle;

  bool isOpen() const;
  void Open();
  void Close();

  void Start() override;

  static void Describe(platform::TypeDescription<SettingsPanel>& type) {
    type.Required("openButton", &SettingsPanel::openButton)
        .Required("panel", &SettingsPanel::panel)
        .Required("closeButton", &SettingsPanel::closeButton)
        .Required("soundToggle", &SettingsPanel::soundToggle)
        .Required("volumeSlider", &SettingsPanel::volumeSlider)
        .Required("vibrationToggle", &SettingsPanel::vibrationToggle)
        .Invokable<&SettingsPanel::Open>("Open")
        .Invokable<&SettingsPanel::Close>("Close");
  }

 private:
  void OnSpeaker();
  void OnSound(bool on);
  void OnVolume(float value);
  void OnVibration(bool on);
  void ShowStored();
  // Why the panel cannot be shown now ("" when it can).
  static const char* WhyHudAway();
};
