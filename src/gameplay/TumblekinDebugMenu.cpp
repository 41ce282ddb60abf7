/*
 * Adds a debug page that tunes steering and picture colours while the game runs. Start schedules
 * Init, which builds the page and binds each item to a change handler. The handlers write straight
 * into the shared variable or profile, so this component keeps no copy of the values.
 */
#include "gameplay/TumblekinDebugMenu.h"

#include "core/UpdateService.h"
#include "debugmenu/DebugMenuFactory.h"
#include "gameplay/GlobalVariables.h"

namespace Tumblekin::Scripts {

using platform::Bind;

void TumblekinDebugMenu::Start() {
  // Without an UpdateService nothing is scheduled and the page is never built.
  if (UpdateService* service = UpdateService::Instance()) {
    service->ExecuteActionAfterSeconds(INIT_DELAY_SECONDS, Bind<&TumblekinDebugMenu::Init>(this));
  }
}

void TumblekinDebugMenu::Init() {
  DebugMenuFactory* factory = DebugMenuFactory::Instance();
  if (!factory) return;
  ReziDozivPage* page = factory->CreateDebugCategory(PAGE_TITLE, true);
  if (!page) return;
  // The range is 0 to 10 in steps of 0.1, and the variable's present value serves as the default.
  factory->CreateDebugInput(page, "Sensibility", Bind<&TumblekinDebugMenu::OnSensibilityChanged>(this), nullptr, "",
                            0.1f, 0.0f, 10.0f, GlobalVariables::inputSensibility, platform::Color::clear());
  // This overload returns the item for chained setup, so it is checked for null before the chain
  // starts.
  if (DebugFloat* saturation = factory->CreateDebugInput(page, nullptr)) {
    saturation->SetItemDescription("Saturation")
        ->OnValueChanged(Bind<&TumblekinDebugMenu::OnSaturationChanged>(this))
        ->SetMinClamp(-100)
        ->SetMaxClamp(100)
        ->SetDefaultValue(0)
        ->SetIncrementalValue(1)
        ->Finish();
  }
  if (DebugFloat* contrast = factory->CreateDebugInput(page, nullptr)) {
    contrast->SetItemDescription("Contrast")
        ->OnValueChanged(Bind<&TumblekinDebugMenu::OnContrastChanged>(this))
        ->SetMinClamp(-100)
        ->SetMaxClamp(100)
        ->SetDefaultValue(0)
        ->SetIncrementalValue(1)
        ->Finish();
  }
}

void TumblekinDebugMenu::OnSensibilityChanged(float value) { GlobalVariables::inputSensibility = value; }

void TumblekinDebugMenu::OnSaturationChanged(float value) {
  // The profile and its adjustments are looked up at each change, so either may be absent without
  // an error.
  if (platform::VolumeProfile* profile = volumeProfile.Get()) {
    if (platform::ColorAdjustments* adjustments = profile->colorAdjustments()) adjustments->SetSaturation(value);
  }
}

void TumblekinDebugMenu::OnContrastChanged(float value) {
  if (platform::VolumeProfile* profile = volumeProfile.Get()) {
    if (platform::ColorAdjustments* adjustments = profile->colorAdjustments()) adjustments->SetContrast(value);
  }
}

}  // namespace Tumblekin::Scripts
