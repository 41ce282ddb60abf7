/*
 * Translates gameplay events into clips and vibrations. Start subscribes to two sources
 * independently, so a missing one leaves the other working. Hits and combos play at once, while
 * the outcome's clip is handed to UpdateService to play later. The collapsed_ flag links the
 * handlers: once the first death has set it, hits and combos still sound but no longer vibrate.
 */
#include "gameplay/LevelFeedback.h"

#include <algorithm>
#include <cmath>

#include "core/UpdateService.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Player.h"
#include "platform/runtime/Audio.h"
#include "platform/runtime/Haptics.h"

using platform::Bind;

namespace {

struct HitSound {
  DamageType type;
  const char* clip;
};

// One row per hazard type; scripts/make_sounds.py makes a clip of each name.
constexpr HitSound HIT_SOUNDS[] = {
    {DamageType::Lighting, "hit_electric"}, {DamageType::Water, "hit_water"}, {DamageType::Fire, "hit_fire"},
    {DamageType::Gas, "hit_gas"},           {DamageType::Car, "hit_car"},     {DamageType::Window, "hit_window"},
};

}  // namespace

// Matches the whole value, not single bits, so a combination of types falls through to "hit".
const char* LevelFeedback::HitClip(DamageType type) {
  for (const auto& row : HIT_SOUNDS) {
    if (row.type == type) return row.clip;
  }
  return "hit";
}

void LevelFeedback::Start() {
  if (GameplayEvents* events = GameplayEvents::instance()) {
    events->OnDamageApplied.Subscribe(Bind<&LevelFeedback::OnHit>(this));
    events->OnDamageComboPerformed.Subscribe(Bind<&LevelFeedback::OnCombo>(this));
    events->OnPlayerDead.Subscribe(Bind<&LevelFeedback::OnDead>(this));
  }
  if (GameplayManager* manager = GameplayManager::instance()) {
    manager->OnGameOver.Subscribe(Bind<&LevelFeedback::OnGameOver>(this));
  }
}

void LevelFeedback::OnHit(const Damage& damage, float total) {
  platform::Audio::Play(HitClip(damage.damageType));
  if (collapsed_) return;
  // A total of 15 gives 35 ms at strength 0.375; a total of 100 gives 120 ms, cut to 80, at full
  // strength. A negative total counts as 0 here and still gives the shortest vibration, at
  // strength 0.3.
  const int ms = HIT_MIN_MS + static_cast<int>(std::lround(std::max(total, 0.0f)));
  platform::Haptics::Vibrate(std::min(ms, HIT_MAX_MS), std::clamp(total / 40.0f, 0.3f, 1.0f));
}

void LevelFeedback::OnCombo(const DamageManager::DamageCombo& /*combo*/, float /*total*/) {
  platform::Audio::Play(comboClip);
  if (!collapsed_) platform::Haptics::Vibrate(COMBO_MS);
}

// The flag is never reset in this class, so a later death event on the same component plays
// nothing.
void LevelFeedback::OnDead() {
  if (collapsed_) return;
  collapsed_ = true;
  platform::Audio::Play(collapseClip);
  platform::Haptics::Vibrate(COLLAPSE_MS);
}

// Reads the outcome when the event arrives, so the manager must have set it before raising
// OnGameOver. Anything other than "win" is treated as a loss, and a repeated event schedules
// another clip.
void LevelFeedback::OnGameOver() {
  GameplayManager* manager = GameplayManager::instance();
  UpdateService* service = UpdateService::Instance();
  if (!manager || !service) return;
  // Bound to this component: a level left before the delay plays nothing.
  if (manager->outcome() == "win") {
    service->ExecuteActionAfterSeconds(winDelay, Bind<&LevelFeedback::PlayWin>(this));
  } else {
    service->ExecuteActionAfterSeconds(loseDelay, Bind<&LevelFeedback::PlayLose>(this));
  }
}

void LevelFeedback::PlayWin() { platform::Audio::Play(winClip); }
void LevelFeedback::PlayLose() { platform::Audio::Play(loseClip); }
