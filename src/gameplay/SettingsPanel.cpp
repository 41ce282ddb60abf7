/*
 * Connects the panel's controls with FeedbackSettings in both directions. A change by the player
 * goes straight to the store, and ShowStored copies the store back into the controls at Start and
 * on each successful Open. That copy uses the setters without notification, so showing a value
 * does not write it again.
 */
#include "gameplay/SettingsPanel.h"

#include <cmath>

#include "debugmenu/DebugMenu.h"
#include "gameplay/FeedbackSettings.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Player.h"  // GameplayManager.h holds a Ref<Player>
#include "platform/base/Log.h"

using platform::Bind;

void SettingsPanel::Start() {
  // closeButton is not part of this test: without it the speaker button can still close the panel.
  if (!openButton || !panel || !soundToggle || !volumeSlider || !vibrationToggle) {
    platform::Log::Warning(
        "SettingsPanel on {}: openButton, panel, soundToggle, volumeSlider and vibrationToggle "
        "must all be set; the settings panel does nothing",
        gameObject()->name());
    return;
  }
  openButton->onClick.Subscribe(Bind<&SettingsPanel::OnSpeaker>(this));
  if (closeButton) closeButton->onClick.Subscribe(Bind<&SettingsPanel::Close>(this));
  soundToggle->onValueChanged.Subscribe(Bind<&SettingsPanel::OnSound>(this));
  volumeSlider->onValueChanged.Subscribe(Bind<&SettingsPanel::OnVolume>(this));
  vibrationToggle->onValueChanged.Subscribe(Bind<&SettingsPanel::OnVibration>(this));
  ShowStored();
}

bool SettingsPanel::isOpen() const { return panel && panel->activeSelf(); }

void SettingsPanel::Open() {
  if (!panel) return;
  if (const char* why = WhyHudAway(); *why) {
    platform::Log::Warning("SettingsPanel on {}: not opened: {}, and the panel goes with the HUD", gameObject()->name(),
                           why);
    return;
  }
  ShowStored();
  panel->SetActive(true);
}

void SettingsPanel::Close() {
  if (panel) panel->SetActive(false);
}

void SettingsPanel::OnSpeaker() {
  // The panel object's own active flag is the state, so there is no second flag to keep in step
  // when something else shows or hides it.
  if (isOpen()) {
    Close();
  } else {
    Open();
  }
}

// The debug menu is asked first, so its reason is the one logged when the level is over as well.
const char* SettingsPanel::WhyHudAway() {
  if (const DebugMenu* menu = DebugMenu::Instance(); menu && menu->Open()) return "the debug menu is open";
  if (const GameplayManager* level = GameplayManager::instance(); level && level->IsGameOver())
    return "the level is over (its popup shows, the HUD has slid away)";
  return "";
}

void SettingsPanel::ShowStored() {
  if (soundToggle) soundToggle->SetIsOnWithoutNotify(FeedbackSettings::Sound());
  // The store holds a fraction and the slider a percentage, which OnVolume divides by 100 again. A
  // stored 0.356 shows as 36, and the store keeps 0.356 until the player moves the slider.
  if (volumeSlider) volumeSlider->SetValueWithoutNotify(std::round(FeedbackSettings::Volume() * 100.0f));
  if (vibrationToggle) vibrationToggle->SetIsOnWithoutNotify(FeedbackSettings::Vibration());
}

void SettingsPanel::OnSound(bool on) { FeedbackSettings::SetSound(on); }
void SettingsPanel::OnVolume(float value) { FeedbackSettings::SetVolume(value / 100.0f); }
void SettingsPanel::OnVibration(bool on) { FeedbackSettings::SetVibration(on); }
