/*
 * Redraws on damage events only: SetCurrent and SetMax raise none, so their changes show at the
 * next TakeDamage.
 */
#include "gameplay/HealPointsUI.h"

#include "platform/tweens/Tweens.h"

namespace Tumblekin::Scripts {

void HealPointsUI::Start() {
  if (healPoints) healPoints->OnTakeDamage.Subscribe(platform::Bind<&HealPointsUI::OnPlayerHpChanged>(this));
}

void HealPointsUI::OnPlayerHpChanged() {
  if (!healPoints) return;
  platform::Tweens::FillAmount(fillImage.Get(), healPoints->Current() / healPoints->max(), 0.2f)
      .SetEase(platform::Ease::OutQuart);
}

}  // namespace Tumblekin::Scripts
