#pragma once
// PlayerAnimations: feeds the figure's animator. Every hit and combo sets the trigger "Hit";
// every frame while enabled the float "Speed" is the normalised run speed of the forward
// movement. Stop disables the component and sets "Speed" to 0; Resume enables it again.

#include "gameplay/DamageManager.h"
#include "gameplay/ForwardMovement.h"
#include "platform/animation/Animator.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"


class PlayerAnimations : public platform::Component {
 public:
  platform::Ref<platform::Animator> animator;      // the figure's animator, set in the scene
  platform::Ref<ForwardMovement> forwardMovement;  // source of the run speed, set in the scene

  static const int s_Hit;    // parameter id of "Hit"
  static const int s_Speed;  // parameter id of "Speed"

  void Stop();
  void Resume() { SetEnabled(true); }

  // Subscribes to the level's hub (GameplayEvents::instance()); never unsubscribed.
  void Awake() override;
  void Update() override;

  static void Describe(platform::TypeDescription<PlayerAnimations>& type) {
    type.Required("animator", &PlayerAnimations::animator)
        .Required("forwardMovement", &PlayerAnimations::forwardMovement);
  }

 private:
  void OnDamageApplied(const Damage& damage, float totalDamage);
  void OnComboDamageApplied(const DamageManager::DamageCombo& combo, float totalDamage);
  void SetHit();
};
