/*
 * Starts a tween of the image's fill towards the fraction.
 */
#include "gameplay/ProgressBarUI.h"

#include "platform/tweens/Tweens.h"

void ProgressBarUI::SetValue(float percentage) { platform::Tweens::FillAmount(fillImage.Get(), percentage, lerpTime); }
