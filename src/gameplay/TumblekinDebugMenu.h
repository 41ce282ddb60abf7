#pragma once
// TumblekinDebugMenu: the game's own page of the debug menu, "Tumblekin": the steering's
// smooth time ("Sensibility", into GlobalVariables::inputSensibility) and the saturation and
// contrast of the colour adjustments of volumeProfile, the post-processing profile that the
// level scenes' volumes share.
//
// The page is built 0.1 s after this component's first frame (through UpdateService), so
// after the built-in pages. Its three float items keep their values under "DebugFloat" + the
// description, so the tuned values are restored and applied at every start. A profile without
// colour adjustments (or none at all) leaves saturation and contrast as plain stored numbers.
//
// The component lives on a persistent object of the start-up scene, as the menu does: one
// page per run, and the shared profile keeps its tuning from level to level.

#include "platform/data/TypeDescription.h"
#include "platform/graphics/VolumeProfile.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

namespace Tumblekin::Scripts {

class TumblekinDebugMenu : public platform::Component {
 public:
  static constexpr const char* PAGE_TITLE = "Tumblekin";
  static constexpr float INIT_DELAY_SECONDS = 0.1f;

  platform::Ref<platform::VolumeProfile> volumeProfile;  // set in the scene

  void Start() override;

  static void Describe(platform::TypeDescription<TumblekinDebugMenu>& type) {
    type.Required("volumeProfile", &TumblekinDebugMenu::volumeProfile);
  }

 private:
  void Init();
  void OnSensibilityChanged(float value);
  void OnSaturationChanged(float value);
  void OnContrastChanged(float value);
};

}  // namespace Tumblekin::Scripts
