#pragma once
// DamageManager: turns each hit on the figure into a total amount, lowers the figure's
// health and announces the hit on GameplayEvents.
//
// One per level scene: GameplayManager makes it with Create(player) when it is created. The
// engine's run owns it (RunServices) and frees it when the next Create replaces it (a
// manager that is inside DamagePlayer at that moment lives until the call returns) or when
// the run ends. instance() is null before the first Create and outside a run.
//
// Combos, keyed by the OR of the figure's elemental state and the new hit's type:
//   Lighting + Water  6   +10      Water + Window  68   +20
//   Fire + Gas        24  +10      Fire + Car      40   +20
// Because the key is an OR, the order of the two hits does not matter, and a hit of the
// element the figure is already in gives a single value, which is never a key.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "gameplay/Damage.h"
#include "gameplay/DamageType.h"
#include "platform/objects/Ref.h"

class Player;

class DamageManager {
 public:
  struct DamageCombo {
    DamageCombo(DamageType combo, float extra) : damageCombo(combo), extraDamageAmount(extra) {}

    DamageType damageCombo;   // the OR of the two types; also the combo's key
    float extraDamageAmount;  // added to the hit's base amount
  };

  // Makes the manager of the current level for player and publishes it as instance().
  static DamageManager& Create(Player* player);
  static DamageManager* instance();

  DamageManager(const DamageManager&) = delete;
  DamageManager& operator=(const DamageManager&) = delete;

  // The only entry point for hits, in this order:
  //   1. total = base amount, plus the combo's extra when the figure's state and this hit's
  //      type form one;
  //   2. TakeDamage(total) on the figure's HealPoints (every health listener, death
  //      included, runs before step 3), unless Play Tools' "Invincible" is on;
  //   3. OnDamageComboPerformed(combo, total) or else OnDamageApplied(damage, total) on
  //      GameplayEvents::instance(): exactly one of the two;
  //   4. the figure's state becomes None after a combo, else the hit's type if it is an
  //      element, else None.
  // No hit is refused: any type and amount, 0 and negative ones included. Writes the trace
  // event `hit` (type, amount, total, combo key or null). A figure without HealPoints loses
  // no health (a warning says so); the rest still happens.
  void DamagePlayer(const Damage& damage);

  // The combo of that key, or an empty optional.
  bool TryGetComboDamage(DamageType damageType, std::optional<DamageCombo>& damageCombo) const;

  platform::Ref<Player> player;  // the figure whose health and state are used

  // The table, in the order it was built.
  const std::vector<DamageCombo>& combos() const { return combos_; }

  // What the level's hits came to so far, for the end-of-level popup: every DamagePlayer call
  // counts as a hit, those that formed a combo also as a combo; the biggest total of one hit.
  int hitCount() const { return hitCount_; }
  int comboCount() const { return comboCount_; }
  float biggestHit() const { return biggestHit_; }

 private:
  explicit DamageManager(Player* figure);
  float CalculateDamage(const Damage& damage, std::optional<DamageCombo>& comboPerformed) const;
  // Only the four single element members; 0 and combined values are not elements.
  bool IsElement(DamageType damageType) const { return elementTypes_.contains(damageType); }

  std::set<DamageType> elementTypes_;
  std::vector<DamageCombo> combos_;
  std::map<DamageType, DamageCombo> damageComboMap_;
  int calls_ = 0;  // DamagePlayer calls in progress on this manager
  int hitCount_ = 0;
  int comboCount_ = 0;
  float biggestHit_ = 0.0f;
};
