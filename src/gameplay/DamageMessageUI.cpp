/*
 * Shows a floating number for each hit the hub announces. Start ties the two hit events to two
 * handlers, which differ only in the template and combo flag they hand to CreateFloatingText; that
 * one takes a pooled FloatingText, places it and traces it.
 */
#include "gameplay/DamageMessageUI.h"

#include "fx/FxsManager.h"
#include "gameplay/FloatingText.h"
#include "gameplay/GameplayEvents.h"
#include "platform/base/TextFormat.h"
#include "platform/runtime/Trace.h"

using FxsManagerSystem::FxsManager;
using platform::Bind;

namespace Tumblekin::Scripts {

std::string DamageMessageUI::Message(float totalDamage) {
  return platform::FormatText(MESSAGE_FORMAT, {platform::GeneralFloat(totalDamage)});
}

void DamageMessageUI::Start() {
  // The tween engine needs no set-up of its own: it runs with the engine.
  if (GameplayEvents* hub = GameplayEvents::instance()) {
    hub->OnDamageApplied.Subscribe(Bind<&DamageMessageUI::OnDamageApplied>(this));
    hub->OnDamageComboPerformed.Subscribe(Bind<&DamageMessageUI::OnComboPerformed>(this));
  }
  if (FxsManager* pools = FxsManager::instance()) {
    pools->InitFX(normalDamageText, 2);
    pools->InitFX(comboDamageText, 2);
  }
}

void DamageMessageUI::OnDamageApplied(const Damage& /*damage*/, float totalDamage) {
  CreateFloatingText(normalDamageText, totalDamage, false);
}

void DamageMessageUI::OnComboPerformed(const DamageManager::DamageCombo& /*damage*/, float totalDamage) {
  CreateFloatingText(comboDamageText, totalDamage, true);
}

void DamageMessageUI::CreateFloatingText(const platform::Prefab& fxTemplate, float totalDamage, bool combo) {
  FxsManager* pools = FxsManager::instance();
  platform::Transform* pivot = playerMessagePivot.Get();
  // Checked before GetFx, so a missing pivot takes no number out of the pool.
  if (!pools || !pivot) return;
  FloatingText* number = pools->GetFx<FloatingText>(fxTemplate, 2.0f);
  if (!number) return;
  const std::string message = Message(totalDamage);
  // Must come before JumpText, which works out its landing in local coordinates: with the pivot as
  // parent, the hop follows the figure as it moves.
  number->transform()->SetParent(pivot, true);
  // The animation lasts 1 s (0.15 up, 0.85 hop, 0.15 down overall, the first two together), so it
  // ends within the 2 s asked of the pool.
  number->JumpText(pivot->position() + offset, message, 1.0f, 1.0f);
  platform::TraceEvent("damage_number").String("text", message).Bool("combo", combo);
}

}  // namespace Tumblekin::Scripts
