/*
 * Drives an object forward through an action registered with UpdateService. Resume and Stop bind
 * the same method and object, which is how the registration is found again.
 */
#include "gameplay/ForwardMovement.h"

#include "core/UpdateService.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Time.h"

float ForwardMovement::NormalizedSpeed() const {
  const Tumblekin::Scripts::Speed* s = speed.Get();
  return s ? s->NormalizedSpeed() : 0.0f;
}

void ForwardMovement::Resume() {
  if (UpdateService* service = UpdateService::Instance()) {
    service->AddActionToFixedUpdate(platform::Bind<&ForwardMovement::Move>(this));
  }
}

void ForwardMovement::Stop() {
  if (UpdateService* service = UpdateService::Instance()) {
    service->CancelAction(platform::Bind<&ForwardMovement::Move>(this));
  }
}

void ForwardMovement::Move() {
  const Tumblekin::Scripts::Speed* s = speed.Get();
  // Without a Speed the object stands still, but the step stays registered.
  if (!s) return;
  platform::Transform* t = transform();
  // Speed 5 with a 0.02 s step moves 0.1 units; forward is read each step, so turning the object
  // bends its path.
  t->SetPosition(t->position() + t->forward() * s->currentSpeed * platform::Time::fixedDeltaTime());
}
