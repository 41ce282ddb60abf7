#pragma once
// HitFeedback: what a hit looks like beyond the floating number. On every hit of the level
// (GameplayEvents' OnDamageApplied and OnDamageComboPerformed) it shakes the camera and
// flashes the figure, both scaled by the hit's total (a hit of `fullHit` or more at full
// strength, the weakest at a fifth of it); a combo also shows its name on the banner:
// "COMBO" over the pair and the total ("Water + Electricity  -30"), for `bannerSeconds`.
//
// Every reference is optional: a scene without a shake, a figure or a banner simply goes
// without that part. The flash tints every MeshRenderer under `figure` towards `flashColor`
// and puts back the colours they had when the flash began (and when this is disabled).

#include <string>
#include <utility>
#include <vector>

#include "camera/CameraShake.h"
#include "gameplay/Damage.h"
#include "gameplay/DamageManager.h"
#include "gameplay/DamageType.h"
#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Text.h"

class HitFeedback : public platform::Component {
 public:
  platform::Ref<CameraShake> cameraShake;
  platform::Ref<platform::GameObject> figure;           // whose meshes flash
  platform::Ref<platform::Text> comboBanner;            // shows a combo's name
  platform::Ref<platform::GameObject> comboBannerRoot;  // shown while the name is up (the text's own object if unset)
  float fullHit = 50.0f;                                // total of a hit that shakes and flashes at full strength
  float flashSeconds = 0.18f;                           // game seconds of a flash
  platform::Color flashColor{1.0f, 0.25f, 0.2f, 1.0f};
  float bannerSeconds = 1.4f;  // game seconds a combo's name stays up

  // The pair a combo key stands for, as players read it: "Water + Electricity".
  static std::string ComboName(DamageType combo);
  // The banner's text for a combo of that key and total: "COMBO\nWater + Electricity  -30".
  static std::string BannerText(DamageType combo, float total);
  // 0..1 for a hit's total: total / fullHit, at least 0.2, at most 1.
  float StrengthOf(float total) const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  static void Describe(platform::TypeDescription<HitFeedback>& type) {
    type.Required("cameraShake", &HitFeedback::cameraShake)
        .Required("figure", &HitFeedback::figure)
        .Required("comboBanner", &HitFeedback::comboBanner)
        .Required("comboBannerRoot", &HitFeedback::comboBannerRoot)
        .Field("fullHit", &HitFeedback::fullHit)
        .Field("flashSeconds", &HitFeedback::flashSeconds)
        .Field("flashColor", &HitFeedback::flashColor)
        .Field("bannerSeconds", &HitFeedback::bannerSeconds);
  }

 private:
  void OnDamageApplied(const Damage& damage, float total);
  void OnComboPerformed(const DamageManager::DamageCombo& combo, float total);
  void Knock(float total);
  void ApplyFlash();
  void ShowBanner(bool shown);
  void EndFlash();

  std::vector<std::pair<platform::Ref<platform::MeshRenderer>, platform::Color>> flashed_;  // with their own colours
  float flashStrength_ = 0.0f;
  float flashLeft_ = 0.0f;   // game seconds
  float bannerLeft_ = 0.0f;  // game seconds
};
