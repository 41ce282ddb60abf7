#pragma once
// StateFXPair: an effect object of the figure and the hit type (or combo key) it belongs to.

#include "gameplay/DamageType.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

struct StateFXPair {
  DamageType damageType = DamageType::None;  // a hit type, or a combo key (6, 24, 68, 40)
  platform::Ref<platform::GameObject> fx;    // the effect object to show

  static void Describe(platform::TypeDescription<StateFXPair>& type) {
    type.Field("damageType", &StateFXPair::damageType).Field("fx", &StateFXPair::fx);
  }
};
