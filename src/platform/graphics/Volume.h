#pragma once
// Volume: a global post-processing volume. The renderer applies the profile of the first
// active and enabled Volume in hierarchy order to the whole 3D image; with none, or with a
// profile that holds no colour adjustments, the image is left unchanged.
//
// The profile belongs to the volume; code that tunes it (the game's tuning page) keeps a
// Ref<Volume> and reaches the profile through it.

#include "platform/objects/Component.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/VolumeProfile.h"

namespace platform {

class Volume : public Component {
 public:
  VolumeProfile profile;

  // The volume the renderer uses, or null.
  static Volume* Active();

  // Authored as "colorAdjustments": {"saturation": s, "contrast": c}; a volume whose file
  // names none has a profile without colour adjustments.
  void SetColorAdjustments(ColorAdjustments adjustments) { profile.AddColorAdjustments() = adjustments; }

  static void Describe(TypeDescription<Volume>& type) {
    type.Property("colorAdjustments", &Volume::SetColorAdjustments);
  }
};

}  // namespace platform
