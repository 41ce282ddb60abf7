#pragma once
// Player: the component at the root of the running figure. This part holds what the damage
// model reads and writes: the figure's health and its elemental state.

#include "gameplay/DamageType.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/data/TypeDescription.h"

class HealPoints;

// The member HealPoints has the name of its type: inside Player, write the type as
// ::HealPoints.
class Player : public platform::Component {
 public:
  platform::Ref<::HealPoints> HealPoints;       // the figure's health, set in the scene
  DamageType damageState = DamageType::None;    // elemental state; DamageManager reads and writes it

  void SetState(DamageType damageType) { damageState = damageType; }

  static void Describe(platform::TypeDescription<Player>& type);
};
