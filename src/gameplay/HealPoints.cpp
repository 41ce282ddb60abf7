/*
 * Applies damage, tells the listeners, then redraws the bar.
 */
#include "gameplay/HealPoints.h"

#include "gameplay/ProgressBarUI.h"
#include "platform/base/Math.h"
#include "platform/runtime/Trace.h"

void HealPoints::Describe(platform::TypeDescription<HealPoints>& type) {
  type.Property("max", &HealPoints::SetMax).Field("progressBar", &HealPoints::progressBar);
}

void HealPoints::TakeDamage(float amount) {
  current_ = platform::Mathf::Clamp(current_ - amount, 0.0f, max_);
  platform::TraceEvent("health").Float("current", current_);
  // Tested after each event, since a listener may have destroyed this component and its members
  // with it.
  platform::Ref<HealPoints> self(this);
  OnTakeDamage.Raise();
  if (!self) return;
  // The clamp yields exactly 0 (10 health less 25 damage), so equality is enough. Health is read
  // after OnTakeDamage, so a listener that restores it prevents OnDead.
  if (current_ == 0.0f) {
    OnDead.Raise();
    if (!self) return;
  }
  UpdateView();
}

void HealPoints::UpdateView() {
  if (ProgressBarUI* bar = progressBar.Get()) bar->SetValue(current_ / max_);
}
