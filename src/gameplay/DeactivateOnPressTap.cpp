/*
 * Switches off a list of objects when the first drag delta arrives. Start subscribes OnTap, and
 * the subscription is dropped by OnTap itself or by OnDisable.
 */
#include "gameplay/DeactivateOnPressTap.h"

#include "core/InputManager.h"

void DeactivateOnPressTap::Start() {
  if (InputManager* input = InputManager::Instance()) {
    input->OnDragEvDelta.Subscribe(platform::Bind<&DeactivateOnPressTap::OnTap>(this));
  }
}

void DeactivateOnPressTap::OnDisable() {
  if (InputManager* input = InputManager::Instance()) {
    input->OnDragEvDelta.Unsubscribe(platform::Bind<&DeactivateOnPressTap::OnTap>(this));
  }
}

void DeactivateOnPressTap::OnTap(platform::Vector2) {
  if (InputManager* input = InputManager::Instance()) {
    // Unsubscribed before anything is deactivated, so a further drag event cannot run this again.
    input->OnDragEvDelta.Unsubscribe(platform::Bind<&DeactivateOnPressTap::OnTap>(this));
  }
  // A copy: deactivating an object may run code that changes the list.
  const auto objects = toDeactivate;
  for (const auto& o : objects) {
    if (o) o->SetActive(false);
  }
}
