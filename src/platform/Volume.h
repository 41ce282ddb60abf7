#pragma once
// Volume: a global post-processing volume. The renderer applies the profile of the first
// active and enabled Volume in hierarchy order to the whole 3D image; with none, or with a
// profile that holds no colour adjustments, the image is left unchanged.
//
// The profile belongs to the volume; code that tunes it (the game's tuning page) keeps a
// Ref<Volume> and reaches the profile through it.

#include "platform/Component.h"
#include "platform/VolumeProfile.h"

namespace platform {

class Volume : public Component {
 public:
  VolumeProfile profile;

  // The volume the renderer uses, or null.
  static Volume* Active();
};

}  // namespace platform
