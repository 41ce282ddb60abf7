#include "gameplay/AutoTurnOff.h"

#include "core/UpdateService.h"
#include "platform/objects/GameObject.h"

void AutoTurnOff::OnEnable() {
  // Bound to this component: skipped if the object is destroyed first.
  if (UpdateService* service = UpdateService::Instance()) {
    service->ExecuteActionAfterSeconds(time, platform::Bind<&AutoTurnOff::TurnOff>(this));
  }
}

void AutoTurnOff::TurnOff() { gameObject()->SetActive(false); }
