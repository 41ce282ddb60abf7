#pragma once
// Volume: a global post-processing volume. The renderer applies the profile of the first
// active and enabled Volume in hierarchy order to the whole 3D image; with none, or with a
// profile that holds no colour adjustments, the image is left unchanged.
//
// A volume uses its shared profile, a data asset named by "sharedProfile" (the level scenes
// share one, which the game's tuning page tunes), and its own profile when it names none or
// the asset is gone.

#include "platform/data/TypeDescription.h"
#include "platform/graphics/VolumeProfile.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

namespace platform {

class Volume : public Component {
 public:
  VolumeProfile profile;             // its own
  Ref<VolumeProfile> sharedProfile;  // a data asset, or null

  // The profile the volume applies: the shared one if there is one, else its own.
  VolumeProfile& Profile() {
    VolumeProfile* shared = sharedProfile.Get();
    return shared ? *shared : profile;
  }
  const VolumeProfile& Profile() const {
    const VolumeProfile* shared = sharedProfile.Get();
    return shared ? *shared : profile;
  }

  // The volume the renderer uses, or null.
  static Volume* Active();

  void OnEnable() override;
  void OnDisable() override;

  // Authored as "colorAdjustments": {"saturation": s, "contrast": c}; a volume whose file
  // names none has a profile without colour adjustments.
  void SetColorAdjustments(ColorAdjustments adjustments) { profile.AddColorAdjustments() = adjustments; }

  static void Describe(TypeDescription<Volume>& type) {
    type.Property("colorAdjustments", &Volume::SetColorAdjustments).Field("sharedProfile", &Volume::sharedProfile);
  }
};

}  // namespace platform
