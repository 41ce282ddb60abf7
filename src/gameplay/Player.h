#pragma once
// Player: the component at the root of the running figure. It ties together the figure's
// health, movement, animation driver and ragdoll, relays health changes and death to the
// level's hub, switches the effect objects of each hit, stops all movement when the level
// ends, and on death hands the body to physics and shows the death effect.
//
// Death, inside the TakeDamage that leaves the health at 0: OnPlayerDead on the hub (the
// level is won; OnGameOver stops the movement and the animation), then the ragdoll goes
// active and deadParticles is shown; then the hit's own event switches the effects.
//
// Subscriptions are made each time the component becomes active and never removed, so a
// Player switched off and on again relays every change twice.

#include <vector>

#include "gameplay/DamageManager.h"
#include "gameplay/DamageType.h"
#include "gameplay/StateFXPair.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class HealPoints;
class ForwardMovement;
class PlayerAnimations;
class Ragdoll;
namespace Tumblekin::Scripts {
class SideWalker;
}

// The member HealPoints has the name of its type: inside Player, write the type as
// ::HealPoints.
class Player : public platform::Component {
 public:
  platform::Ref<::HealPoints> HealPoints;                    // the figure's health
  platform::Ref<Tumblekin::Scripts::SideWalker> sideWalker;  // sideways steering
  platform::Ref<ForwardMovement> forwardMovement;            // forward run
  platform::Ref<PlayerAnimations> playerAnimations;          // animator driver
  platform::Ref<Ragdoll> ragdoll;                            // ragdoll switch
  DamageType damageState = DamageType::None;                 // elemental state; DamageManager reads and writes it
  platform::Ref<platform::GameObject> deadParticles;         // death effect, inactive until death
  std::vector<StateFXPair> fxs;                              // state effects, one object per type
  std::vector<StateFXPair> hits;                             // hit effects, one object per type

  void SetState(DamageType damageType) { damageState = damageType; }
  // true: animation, steering and forward run resume; false: they stop.
  void SetMovementActive(bool active);

  void OnEnable() override;

  static void Describe(platform::TypeDescription<Player>& type);

 private:
  void OnGameOver();
  void OnHpChanged();
  void OnDead();
  void OnDamageApplied(const Damage& damage, float amount);
  void OnComboPerformed(const DamageManager::DamageCombo& combo, float amount);
  // Every fx of fxs, then of hits: active exactly when its type is `type`.
  void ShowEffectsOf(DamageType type);
};
