#pragma once
// Damage: what one hazard deals, set on the hazard in the scene.

#include "gameplay/DamageType.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

struct Damage {
  platform::Ref<platform::GameObject> owner;  // the object that owns the damage; no logic reads it
  DamageType damageType = DamageType::None;   // one member
  float amount = 0.0f;                        // base amount, in health points

  static void Describe(platform::TypeDescription<Damage>& type) {
    type.Field("owner", &Damage::owner).Field("damageType", &Damage::damageType).Field("amount", &Damage::amount);
  }
};
