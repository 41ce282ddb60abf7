#pragma once
// InputCheats: keyboard shortcuts for testing, checked every frame in this order:
//   K   1000 damage to the first Player's health (kills the figure: the level is won)
//   F1  the success popup and OnGameOver, as a win
//   F2  the failure popup and OnGameOver, as a loss
// F1 and F2 act whatever the level's outcome so far. All three act only on a level in play:
// while the title stands over a level that has not begun (TitleScreen), they do nothing, so
// no outcome or popup comes over the title and no figure falls behind it. Whether the level is
// in play is read once a frame, before the first key, so all three keys in one frame still
// run in that order.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class InputCheats : public platform::Component {
 public:
  static constexpr float KILL_DAMAGE = 1000.0f;

  void Update() override;

  static void Describe(platform::TypeDescription<InputCheats>&) {}

 private:
  static bool LevelInPlay();
};
