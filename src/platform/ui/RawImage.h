#pragma once
// RawImage: a rectangle of one colour drawn without a sprite (the full-screen fade mask).

#include "platform/ui/Graphic.h"

namespace platform {

class RawImage : public Graphic {
 public:
  static void Describe(TypeDescription<RawImage>& type) { DescribeGraphic(type); }
};

}  // namespace platform
