/*
 * Turns the hub's two damage events into a camera shake, a colour flash and a combo banner. Both
 * handlers go through Knock, which records the meshes' own colours and starts the flash; Update
 * then counts flash and banner down separately, in game time. The recorded colours in flashed_ are
 * the only copy while a flash runs, so EndFlash must write them back before the list is refilled
 * or dropped.
 */
#include "gameplay/HitFeedback.h"

#include <algorithm>

#include "gameplay/GameplayEvents.h"
#include "platform/base/TextFormat.h"
#include "platform/runtime/Time.h"

namespace {
// The order players read a pair in, and the names they know the types by.
constexpr std::pair<DamageType, const char*> SHOWN[] = {
    {DamageType::Water, "Water"}, {DamageType::Fire, "Fire"},     {DamageType::Lighting, "Electricity"},
    {DamageType::Gas, "Gas"},     {DamageType::Window, "Window"}, {DamageType::Car, "Car"},
};
}  // namespace

// Tests the key bit by bit in SHOWN's order, so Fire combined with Water still reads "Water +
// Fire". A key with none of the listed bits gives an empty name.
std::string HitFeedback::ComboName(DamageType combo) {
  std::string name;
  for (const auto& [type, shown] : SHOWN) {
    if ((combo & type) == DamageType::None) continue;
    if (!name.empty()) name += " + ";
    name += shown;
  }
  return name;
}

std::string HitFeedback::BannerText(DamageType combo, float total) {
  return "COMBO\n" + ComboName(combo) + "  -" + platform::GeneralFloat(total);
}

// With fullHit at 50, a total of 25 gives 0.5 and a total of 5 gives 0.2 instead of 0.1. A fullHit
// of 0 or less makes each hit full strength and avoids the division.
float HitFeedback::StrengthOf(float total) const {
  return std::clamp(fullHit > 0.0f ? total / fullHit : 1.0f, 0.2f, 1.0f);
}

void HitFeedback::Start() {
  ShowBanner(false);
  if (GameplayEvents* events = GameplayEvents::instance()) {
    events->OnDamageApplied.Subscribe(platform::Bind<&HitFeedback::OnDamageApplied>(this));
    events->OnDamageComboPerformed.Subscribe(platform::Bind<&HitFeedback::OnComboPerformed>(this));
  }
}

void HitFeedback::OnDamageApplied(const Damage&, float total) { Knock(total); }

void HitFeedback::OnComboPerformed(const DamageManager::DamageCombo& combo, float total) {
  Knock(total);
  if (platform::Text* banner = comboBanner.Get()) {
    banner->SetText(BannerText(combo.damageCombo, total));
    ShowBanner(true);
    // A combo during an earlier banner replaces its text and restarts the full time.
    bannerLeft_ = bannerSeconds;
  }
}

void HitFeedback::Knock(float total) {
  const float strength = StrengthOf(total);
  if (CameraShake* shake = cameraShake.Get()) shake->Shake(strength);
  platform::GameObject* body = figure.Get();
  if (!body) return;
  // Without this, the tinted colours would be recorded as the meshes' own and the figure would
  // stay tinted.
  EndFlash();  // a flash still running gives its colours back first
  for (platform::MeshRenderer* mesh : body->GetComponentsInChildren<platform::MeshRenderer>()) {
    flashed_.emplace_back(mesh, mesh->color);
  }
  flashStrength_ = strength;
  flashLeft_ = flashSeconds;
  ApplyFlash();
}

void HitFeedback::ApplyFlash() {
  // Fades linearly from the hit's strength to none: strength 0.5 with 0.09 s of 0.18 s left tints
  // by 0.25.
  const float k = flashSeconds > 0.0f ? flashStrength_ * (flashLeft_ / flashSeconds) : 0.0f;
  for (auto& [mesh, own] : flashed_) {
    if (platform::MeshRenderer* m = mesh.Get()) m->color = platform::Color::Lerp(own, flashColor, k);
  }
}

void HitFeedback::Update() {
  if (flashLeft_ > 0.0f) {
    flashLeft_ -= platform::Time::deltaTime();
    if (flashLeft_ <= 0.0f) {
      EndFlash();
    } else {
      ApplyFlash();
    }
  }
  if (bannerLeft_ > 0.0f) {
    bannerLeft_ -= platform::Time::deltaTime();
    if (bannerLeft_ <= 0.0f) ShowBanner(false);
  }
}

void HitFeedback::ShowBanner(bool shown) {
  platform::GameObject* root = comboBannerRoot.Get();
  if (!root && comboBanner) root = comboBanner->gameObject();
  if (root) root->SetActive(shown);
}

// Meshes destroyed during the flash are skipped through their Refs. Calling it with no flash
// running changes nothing.
void HitFeedback::EndFlash() {
  for (auto& [mesh, own] : flashed_) {
    if (platform::MeshRenderer* m = mesh.Get()) m->color = own;
  }
  flashed_.clear();
  flashLeft_ = 0.0f;
}

void HitFeedback::OnDisable() { EndFlash(); }
