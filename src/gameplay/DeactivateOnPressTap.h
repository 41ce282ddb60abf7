#pragma once
// DeactivateOnPressTap: hides its objects at the first drag movement (InputManager's
// OnDragEvDelta, not a tap: a press without movement does nothing), once.

#include <vector>

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"

class DeactivateOnPressTap : public platform::Component {
 public:
  std::vector<platform::Ref<platform::GameObject>> toDeactivate;

  void Start() override;
  void OnDisable() override;

  static void Describe(platform::TypeDescription<DeactivateOnPressTap>& type) {
    type.Field("toDeactivate", &DeactivateOnPressTap::toDeactivate);
  }

 private:
  void OnTap(platform::Vector2 delta);
};
