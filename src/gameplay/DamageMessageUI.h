#pragma once
// DamageMessageUI: a floating number ("-{0}" with the hit's total) above the figure for
// every hit, from one template for plain hits and another for combos.
//
// Before its first frame it subscribes to the hits of GameplayEvents::instance() and warms
// the effect pools of FxsManager::instance() with two numbers of each template. Each hit
// takes a number from the pool for 2 s, attaches it to playerMessagePivot (keeping its world
// position) and jumps it from the pivot's position + offset. Writes the trace event
// `damage_number` (text, combo). Without a hub, a pool manager or a pivot nothing is shown.

#include <string>

#include "gameplay/Damage.h"
#include "gameplay/DamageManager.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

namespace Tumblekin::Scripts {

class DamageMessageUI : public platform::Component {
 public:
  static constexpr const char* MESSAGE_FORMAT = "-{0}";

  platform::Prefab normalDamageText;                      // carries a FloatingText: the look of plain hits
  platform::Prefab comboDamageText;                       // carries a FloatingText: the look of combo hits
  platform::Ref<platform::Transform> playerMessagePivot;  // on the figure; numbers start from it
  platform::Vector3 offset{0.0f, 0.0f, 0.0f};             // world offset from the pivot to the start

  // "-25" for 25, "-12.5" for 12.5.
  static std::string Message(float totalDamage);

  void Start() override;

  static void Describe(platform::TypeDescription<DamageMessageUI>& type) {
    type.Field("normalDamageText", &DamageMessageUI::normalDamageText)
        .Field("comboDamageText", &DamageMessageUI::comboDamageText)
        .Required("playerMessagePivot", &DamageMessageUI::playerMessagePivot)
        .Field("offset", &DamageMessageUI::offset);
  }

 private:
  void OnDamageApplied(const Damage& damage, float totalDamage);
  void OnComboPerformed(const DamageManager::DamageCombo& damage, float totalDamage);
  void CreateFloatingText(const platform::Prefab& fxTemplate, float totalDamage, bool combo);
};

}  // namespace Tumblekin::Scripts
