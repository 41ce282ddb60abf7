#include "gameplay/ProgressBarUI.h"

#include "platform/Tweens.h"

void ProgressBarUI::SetValue(float percentage) { platform::Tweens::FillAmount(fillImage.Get(), percentage, lerpTime); }
