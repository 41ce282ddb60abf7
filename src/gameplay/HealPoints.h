#pragma once
// HealPoints: the figure's health.
//
// Current() is max() (100 unless the scene says otherwise) from before the first frame.
// TakeDamage lowers it, never below 0 nor above max, and raises OnTakeDamage every time and
// OnDead every time it leaves Current() at 0, a figure already dead included; a negative
// amount heals. Listeners may destroy the figure: TakeDamage then stops.

#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

class ProgressBarUI;

class HealPoints : public platform::Component {
 public:
  float max() const { return max_; }
  void SetMax(float max) { max_ = max; }
  float Current() const { return current_; }
  void SetCurrent(float current) { current_ = current; }
  float Percentage() const { return current_ / max_; }

  platform::Event<> OnTakeDamage;            // raised by every TakeDamage
  platform::Event<> OnDead;                  // raised by every TakeDamage that leaves Current() at 0
  platform::Ref<ProgressBarUI> progressBar;  // shows Percentage(); may be unset

  // In this order: Current() = clamp(Current() - amount, 0, max()); the trace event
  // `health`; OnTakeDamage; OnDead if Current() is 0; the bar shows the new fraction.
  void TakeDamage(float amount);

  void Start() override { current_ = max_; }

  static void Describe(platform::TypeDescription<HealPoints>& type);

 private:
  void UpdateView();

  float max_ = 100.0f;
  float current_ = 0.0f;
};
