/*
 * Turns a hazard's hit into lost health, using the player's damageState to find combos.
 * DamagePlayer totals the hit, records it, takes the health, raises one of two events and finally
 * stores the state that the next hit combines with. A listener may call Create in the middle of
 * this, so a replaced manager with a call still running is kept in the slot's retired list until
 * that call returns.
 */
#include "gameplay/DamageManager.h"

#include <algorithm>

#include "gameplay/GameplayEvents.h"
#include "gameplay/HealPoints.h"
#include "gameplay/PlayToolsDebugMenu.h"
#include "gameplay/Player.h"
#include "platform/base/Log.h"
#include "platform/objects/GameObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Trace.h"

namespace {
// The run's manager, and those replaced while one of their DamagePlayer calls ran (freed
// when the call returns). Owned by the engine's run, so two engines never share them.
struct DamageManagerSlot {
  std::unique_ptr<DamageManager> owned;
  std::vector<std::unique_ptr<DamageManager>> retired;
};
DamageManagerSlot& Slot() { return platform::Runtime::Current().services().Get<DamageManagerSlot>(); }
std::unique_ptr<DamageManager>& Owned() { return Slot().owned; }
std::vector<std::unique_ptr<DamageManager>>& Retired() { return Slot().retired; }
}  // namespace

DamageManager& DamageManager::Create(Player* player) {
  std::unique_ptr<DamageManager> created(new DamageManager(player));
  std::unique_ptr<DamageManager> previous = std::exchange(Owned(), std::move(created));
  // A calls_ above 0 means DamagePlayer of the old manager is still on the stack; freeing it here
  // would pull its members from under that call.
  if (previous && previous->calls_ > 0) Retired().push_back(std::move(previous));
  return *Owned();
}

// Slot needs a current runtime, so without one this answers null before reaching for it.
DamageManager* DamageManager::instance() { return platform::Runtime::HasCurrent() ? Owned().get() : nullptr; }

DamageManager::DamageManager(Player* figure) {
  elementTypes_ = {DamageType::Lighting, DamageType::Water, DamageType::Fire, DamageType::Gas};
  combos_ = {
      DamageCombo(DamageType::Lighting | DamageType::Water, 10.0f),
      DamageCombo(DamageType::Fire | DamageType::Gas, 10.0f),
      DamageCombo(DamageType::Water | DamageType::Window, 20.0f),
      DamageCombo(DamageType::Fire | DamageType::Car, 20.0f),
  };
  player = figure;
  for (const DamageCombo& combo : combos_) damageComboMap_.emplace(combo.damageCombo, combo);
}

bool DamageManager::TryGetComboDamage(DamageType damageType, std::optional<DamageCombo>& damageCombo) const {
  auto it = damageComboMap_.find(damageType);
  if (it == damageComboMap_.end()) {
    damageCombo.reset();
    return false;
  }
  damageCombo = it->second;
  return true;
}

float DamageManager::CalculateDamage(const Damage& damage, std::optional<DamageCombo>& comboPerformed) const {
  const Player* figure = player.Get();
  const DamageType state = figure ? figure->damageState : DamageType::None;
  // A Water state hit by Lighting for 5 looks up Lighting | Water and totals 15; Water hit by Fire
  // has no entry and stays at 5.
  if (TryGetComboDamage(state | damage.damageType, comboPerformed)) {
    return damage.amount + comboPerformed->extraDamageAmount;
  }
  return damage.amount;
}

void DamageManager::DamagePlayer(const Damage& damage) {
  // The hazard that passed `damage` may be destroyed by the listeners below: work on a copy.
  const Damage hit = damage;
  ++calls_;
  // Runs on each way out, exceptions included. With nested calls only the outermost brings calls_
  // to 0; a manager still owned matches nothing in the retired list and lives on.
  struct Leave {
    DamageManager* self;
    ~Leave() {
      if (--self->calls_ > 0) return;
      std::erase_if(Retired(), [this](const auto& m) { return m.get() == self; });  // may free self
    }
  } leave{this};

  std::optional<DamageCombo> combo;
  const float total = CalculateDamage(hit, combo);
  ++hitCount_;
  if (combo) ++comboCount_;
  biggestHit_ = std::max(biggestHit_, total);
  {
    platform::TraceEvent line("hit");
    line.String("type", DamageTypeName(hit.damageType)).Float("amount", hit.amount).Float("total", total);
    if (combo) {
      line.Int("combo", static_cast<std::int32_t>(combo->damageCombo));
    } else {
      line.Null("combo");
    }
  }

  Player* figure = player.Get();
  const PlayToolsDebugMenu* tools = PlayToolsDebugMenu::Instance();
  if (tools && tools->Invincible()) {
    // Play Tools' "Invincible": the hit happens, the figure keeps its health.
  } else if (HealPoints* health = figure ? figure->HealPoints.Get() : nullptr) {
    health->TakeDamage(total);
  } else {
    platform::Log::Warning("a hit of {} found no HealPoints on the player; no health was taken", total);
  }

  if (GameplayEvents* events = GameplayEvents::instance()) {
    if (combo) {
      events->OnDamageComboPerformed.Raise(*combo, total);
    } else {
      events->OnDamageApplied.Raise(hit, total);
    }
  }

  // Looked up again because a listener may have destroyed the player. The state is stored after
  // the events, so it overrides what a nested hit stored. A combo uses the state up: the next hit
  // starts from None.
  if (Player* after = player.Get()) {
    after->damageState = combo ? DamageType::None : (IsElement(hit.damageType) ? hit.damageType : DamageType::None);
  }
}
