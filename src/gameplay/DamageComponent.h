#pragma once
// DamageComponent: a hazard. Its object carries a trigger collider; the first collider that
// enters it (whatever it is) deals `damage` to the figure, and from then on the hazard is
// inert for the rest of its life.
//
// The first contact, in this order: DamagePlayer(damage) on DamageManager::instance(); with
// sizeOut, the hazard punches its scale by (1, 1, 1) and at the same time shrinks to 0, both
// over 0.2 s, then deactivates its object; then the authored OnPlayerHitted calls run (a
// window's Break, say). Without a DamageManager (a scene with no GameplayManager) the hit
// is lost with a warning and the rest still happens. If a listener of the hit destroys the
// hazard, nothing more happens.

#include "gameplay/Damage.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/AuthoredEvent.h"
#include "platform/objects/Component.h"

class DamageComponent : public platform::Component {
 public:
  Damage damage;                           // what the hazard deals, set in the scene
  platform::AuthoredEvent OnPlayerHitted;  // run after the accepted contact
  bool sizeOut = true;                     // shrink away and deactivate after the contact

  // Whether the hazard has been used.
  bool used() const { return oneUse; }

  void OnTriggerEnter(platform::Collider& other) override;

  static void Describe(platform::TypeDescription<DamageComponent>& type) {
    type.Field("damage", &DamageComponent::damage)
        .Field("OnPlayerHitted", &DamageComponent::OnPlayerHitted)
        .Field("sizeOut", &DamageComponent::sizeOut);
  }

 private:
  void SizedOut();

  bool oneUse = false;
};
