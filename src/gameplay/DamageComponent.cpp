/*
 * The whole reaction runs inside the first contact, apart from SizedOut, which the shrink sequence
 * calls when it completes.
 */
#include "gameplay/DamageComponent.h"

#include "gameplay/DamageManager.h"
#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Transform.h"
#include "platform/tweens/Tweens.h"

void DamageComponent::OnTriggerEnter(platform::Collider& /*other*/) {
  if (oneUse) return;
  // Set before the hit is dealt, so a contact raised by the hit's own listeners returns above.
  oneUse = true;

  platform::Ref<DamageComponent> self(this);
  if (DamageManager* manager = DamageManager::instance()) {
    manager->DamagePlayer(damage);
  } else {
    platform::Log::Warning("hazard {} was hit with no DamageManager in the scene; the hit is lost",
                           gameObject()->name());
  }
  // The hit's listeners may have destroyed this hazard; its members must not be touched after
  // that.
  if (!self) return;

  if (sizeOut) {
    platform::Transform* t = transform();
    platform::Sequence shrink = platform::Tweens::NewSequence();
    shrink.Append(platform::Tweens::PunchScale(t, platform::Vector3(1.0f), 0.2f, 10, 1.0f))
        .Join(platform::Tweens::Scale(t, 0.0f, 0.2f))
        .OnComplete(platform::Bind<&DamageComponent::SizedOut>(this));
    shrink.Play();
  }
  OnPlayerHitted.Invoke();
}

void DamageComponent::SizedOut() { gameObject()->SetActive(false); }
