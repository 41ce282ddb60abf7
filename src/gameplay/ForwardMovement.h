#pragma once
// ForwardMovement: moves its object along its own forward direction on every physics step,
// at the current speed of a Speed component:
//   position += forward * speed.currentSpeed * fixedDeltaTime
// The step is registered with UpdateService (its physics-step actions) before the first
// frame; Stop removes one registration and Resume adds one (Resume while running makes the
// step run twice). Becoming inactive stops it.

#include "gameplay/Speed.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

class ForwardMovement : public platform::Component {
 public:
  platform::Ref<Tumblekin::Scripts::Speed> speed;  // source of the current speed, set in the scene

  // currentSpeed / maxSpeed; 0 without a Speed.
  float NormalizedSpeed() const;

  void Resume();
  void Stop();

  void Start() override { Resume(); }
  void OnDisable() override { Stop(); }

  static void Describe(platform::TypeDescription<ForwardMovement>& type) {
    type.Required("speed", &ForwardMovement::speed);
  }

 private:
  void Move();
};
