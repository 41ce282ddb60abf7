#pragma once
// LevelFeedback: what a level sounds and feels like. On the level's Gameplay object, beside
// the GameplayManager, whose hub it listens to from its first frame:
//
//   a hit        the hazard type's clip (HitClip) and a vibration that grows with the
//                hit's total: HIT_MIN_MS + total ms, at most HIT_MAX_MS;
//   a combo      the combo sting and a COMBO_MS vibration;
//   the collapse the first death of the level: the collapse clip and a COLLAPSE_MS
//                vibration (a hit in the same moment adds its clip but no vibration, which
//                would cut the collapse's short);
//   the outcome  the win clip winDelay seconds after a win (as its popup appears once the
//                figure has fallen), the lose clip loseDelay seconds after a loss.
// Clips and vibrations go through Audio and Haptics, which trace them (`sound`, `haptic`)
// and honour the player's switches.

#include <string>

#include "gameplay/Damage.h"
#include "gameplay/DamageManager.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class LevelFeedback : public platform::Component {
 public:
  static constexpr int HIT_MIN_MS = 20;
  static constexpr int HIT_MAX_MS = 80;
  static constexpr int COMBO_MS = 110;
  static constexpr int COLLAPSE_MS = 300;

  std::string comboClip = "combo";
  std::string collapseClip = "collapse";
  std::string winClip = "win";
  std::string loseClip = "lose";
  float winDelay = 0.8f;    // game seconds after the outcome: when the popup's panel shows (animators/WinPopup.json)
  float loseDelay = 0.35f;  // likewise (animators/LosePopup.json)

  // The clip of a hit of that type: "hit_fire", "hit_water", ...; "hit" for other values.
  static const char* HitClip(DamageType type);

  void Start() override;

  static void Describe(platform::TypeDescription<LevelFeedback>& type) {
    type.Field("comboClip", &LevelFeedback::comboClip)
        .Field("collapseClip", &LevelFeedback::collapseClip)
        .Field("winClip", &LevelFeedback::winClip)
        .Field("loseClip", &LevelFeedback::loseClip)
        .Field("winDelay", &LevelFeedback::winDelay)
        .Field("loseDelay", &LevelFeedback::loseDelay);
  }

 private:
  void OnHit(const Damage& damage, float total);
  void OnCombo(const DamageManager::DamageCombo& combo, float total);
  void OnDead();
  void OnGameOver();
  void PlayWin();
  void PlayLose();

  bool collapsed_ = false;
};
