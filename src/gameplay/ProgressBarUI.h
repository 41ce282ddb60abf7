#pragma once
// ProgressBarUI: a bar whose image fill shows a fraction, animated on every change.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Image.h"

class ProgressBarUI : public platform::Component {
 public:
  platform::Ref<platform::Image> fillImage;  // the bar's fill, set in the scene
  float lerpTime = 0.2f;                     // seconds of each fill animation

  // Tweens the fill amount of fillImage to percentage (0 to 1) over lerpTime with the default
  // ease, from the fill of the moment it first moves. An earlier fill tween is not stopped:
  // the later one writes last. Does nothing without fillImage.
  void SetValue(float percentage);

  static void Describe(platform::TypeDescription<ProgressBarUI>& type) {
    type.Required("fillImage", &ProgressBarUI::fillImage).Field("lerpTime", &ProgressBarUI::lerpTime);
  }
};
