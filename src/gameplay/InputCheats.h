#pragma once
// InputCheats: keyboard shortcuts for testing, checked every frame in this order:
//   K   1000 damage to the first Player's health (kills the figure: the level is won)
//   F1  the success popup and OnGameOver, as a win
//   F2  the failure popup and OnGameOver, as a loss
// F1 and F2 act whatever the level's outcome so far.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class InputCheats : public platform::Component {
 public:
  static constexpr float KILL_DAMAGE = 1000.0f;

  void Update() override;

  static void Describe(platform::TypeDescription<InputCheats>&) {}
};
