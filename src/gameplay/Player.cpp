/*
 * Wires the figure's parts to the level's events. Health events go out to the hub as player
 * events, the manager's game over comes back as a stop of all movement, and the hub's damage and
 * combo events choose which effect objects show. Each reference is tested before use, so a missing
 * part skips its own step and the others still run.
 */
#include "gameplay/Player.h"

#include "gameplay/ForwardMovement.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/HealPoints.h"
#include "gameplay/PlayerAnimations.h"
#include "gameplay/Ragdoll.h"
#include "gameplay/SideWalker.h"

using platform::Bind;

void Player::Describe(platform::TypeDescription<Player>& type) {
  type.Required("HealPoints", &Player::HealPoints)
      .Required("sideWalker", &Player::sideWalker)
      .Required("forwardMovement", &Player::forwardMovement)
      .Required("playerAnimations", &Player::playerAnimations)
      .Required("ragdoll", &Player::ragdoll)
      .Field("damageState", &Player::damageState)
      .Required("deadParticles", &Player::deadParticles)
      .Field("fxs", &Player::fxs)
      .Field("hits", &Player::hits);
}

// The manager and the hub are looked up at this moment. One that does not exist yet is skipped,
// and nothing here tries again until the component is next enabled.
void Player::OnEnable() {
  if (::HealPoints* health = HealPoints.Get()) {
    health->OnTakeDamage.Subscribe(Bind<&Player::OnHpChanged>(this));
    health->OnDead.Subscribe(Bind<&Player::OnDead>(this));
  }
  if (GameplayManager* manager = GameplayManager::instance()) {
    manager->OnGameOver.Subscribe(Bind<&Player::OnGameOver>(this));
  }
  if (GameplayEvents* events = GameplayEvents::instance()) {
    events->OnDamageComboPerformed.Subscribe(Bind<&Player::OnComboPerformed>(this));
    events->OnDamageApplied.Subscribe(Bind<&Player::OnDamageApplied>(this));
  }
}

void Player::SetMovementActive(bool active) {
  if (active) {
    if (PlayerAnimations* animations = playerAnimations.Get()) animations->Resume();
    if (Tumblekin::Scripts::SideWalker* walker = sideWalker.Get()) walker->Resume();
    if (ForwardMovement* forward = forwardMovement.Get()) forward->Resume();
  } else {
    if (Tumblekin::Scripts::SideWalker* walker = sideWalker.Get()) walker->Stop();
    if (ForwardMovement* forward = forwardMovement.Get()) forward->Stop();
    // Stop also ends the per-frame feed of the run speed, so the zero it writes stays until
    // Resume.
    if (PlayerAnimations* animations = playerAnimations.Get()) animations->Stop();
  }
}

void Player::OnGameOver() { SetMovementActive(false); }

void Player::OnHpChanged() {
  if (GameplayEvents* events = GameplayEvents::instance()) events->OnPlayerHealPointsChanged.Raise();
}

void Player::OnDead() {
  // Raise runs other code before it returns, and that code may destroy this component. The Ref
  // notices that, and the members below must not be touched once it is empty.
  platform::Ref<Player> self(this);
  if (GameplayEvents* events = GameplayEvents::instance()) events->OnPlayerDead.Raise();
  if (!self) return;
  if (Ragdoll* body = ragdoll.Get()) body->SetActive(true);
  if (platform::GameObject* effect = deadParticles.Get()) effect->SetActive(true);
}

void Player::OnDamageApplied(const Damage& damage, float) { ShowEffectsOf(damage.damageType); }

void Player::OnComboPerformed(const DamageManager::DamageCombo& combo, float) { ShowEffectsOf(combo.damageCombo); }

// Writes each object on every hit, so the effect of an earlier type goes off as the new one comes
// on. A type that no pair carries turns them all off.
void Player::ShowEffectsOf(DamageType type) {
  for (const auto* list : {&fxs, &hits}) {
    for (const StateFXPair& pair : *list) {
      if (platform::GameObject* fx = pair.fx.Get()) fx->SetActive(pair.damageType == type);
    }
  }
}
