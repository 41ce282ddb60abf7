/*
 * Passes hits and run speed on to the animator. Hits arrive as events from the hub and set a
 * trigger at once, while the speed is polled from the forward movement each frame.
 */
#include "gameplay/PlayerAnimations.h"

#include "gameplay/ForwardMovement.h"
#include "gameplay/GameplayEvents.h"

const int PlayerAnimations::s_Hit = platform::Animator::StringToHash("Hit");
const int PlayerAnimations::s_Speed = platform::Animator::StringToHash("Speed");

void PlayerAnimations::Awake() {
  if (GameplayEvents* events = GameplayEvents::instance()) {
    events->OnDamageApplied.Subscribe(platform::Bind<&PlayerAnimations::OnDamageApplied>(this));
    events->OnDamageComboPerformed.Subscribe(platform::Bind<&PlayerAnimations::OnComboDamageApplied>(this));
  }
}

void PlayerAnimations::Update() {
  platform::Animator* a = animator.Get();
  const ForwardMovement* movement = forwardMovement.Get();
  if (!a || !movement) return;
  a->SetFloat(s_Speed, movement->NormalizedSpeed());
}

// Disabling comes with the zero because an enabled Update would write the run speed over it in the
// next frame. The hub subscriptions are left in place.
void PlayerAnimations::Stop() {
  SetEnabled(false);
  if (platform::Animator* a = animator.Get()) a->SetFloat(s_Speed, 0.0f);
}

void PlayerAnimations::OnDamageApplied(const Damage&, float) { SetHit(); }

void PlayerAnimations::OnComboDamageApplied(const DamageManager::DamageCombo&, float) { SetHit(); }

void PlayerAnimations::SetHit() {
  if (platform::Animator* a = animator.Get()) a->SetTrigger(s_Hit);
}
