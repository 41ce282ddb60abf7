#pragma once
// GameplayEvents: the per-level hub through which the hit, the combo, the change of health,
// the death and the arrival at the goal are announced. The lists are open fields: any code
// may subscribe, unsubscribe or raise, and raising an empty list does nothing.
//
// One per level scene: GameplayManager makes it with Create() when it is created, before
// the other components of the scene, so that they can subscribe to instance() when they are
// created. The engine's run owns it (RunServices); the next Create frees it, and with it
// every subscription (nothing unsubscribes from the hub), and so does the end of the run.
// A raise in progress on a replaced hub finishes. instance() is null outside a run.

#include "gameplay/Damage.h"
#include "gameplay/DamageManager.h"
#include "platform/base/Event.h"

class GameplayEvents {
 public:
  // Makes the hub of the current level and publishes it as instance().
  static GameplayEvents& Create();
  // Null before the first Create.
  static GameplayEvents* instance();

  GameplayEvents(const GameplayEvents&) = delete;
  GameplayEvents& operator=(const GameplayEvents&) = delete;

  platform::Event<> OnPlayerHealPointsChanged;  // Player: each OnTakeDamage of its HealPoints
  platform::Event<> OnPlayerDead;               // Player: each OnDead of its HealPoints
  platform::Event<> OnPlayerReachesGoal;        // GoalArea: each contact
  // DamagePlayer: a hit that completed a combo, with its total.
  platform::Event<const DamageManager::DamageCombo&, float> OnDamageComboPerformed;
  // DamagePlayer: a hit that completed no combo, with its total.
  platform::Event<const Damage&, float> OnDamageApplied;

 private:
  GameplayEvents() = default;
};
