#pragma once
// Speed: the run speed of the figure, read by ForwardMovement at every physics step.
//
// In tap-to-move mode each press of the pointer eases currentSpeed up to maxSpeed and each
// release back to 0, every change over lerpToMaxSpeedTime with the tween engine's default
// ease, starting from the speed of that moment (a new change replaces the running one).
// Otherwise currentSpeed keeps the value the scene gives it.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/tweens/Tween.h"

namespace Tumblekin::Scripts {

class Speed : public platform::Component {
 public:
  float maxSpeed = 5.0f;            // world units per second; reached while pressed in tap-to-move mode
  float currentSpeed = 0.0f;        // world units per second; what ForwardMovement uses
  float lerpToMaxSpeedTime = 0.5f;  // seconds of every speed change
  bool tapToMove = false;           // ease up while pressed, down when released

  float NormalizedSpeed() const { return currentSpeed / maxSpeed; }

  // Kills the running speed tween where it stands (not completed), then tweens currentSpeed
  // from its present value to speed over lerpToMaxSpeedTime.
  void SetTargetSpeed(float speed);

  // Tap-to-move only: press and release of InputManager ease the speed. Never unsubscribed.
  void Start() override;

  static void Describe(platform::TypeDescription<Speed>& type) {
    type.Field("maxSpeed", &Speed::maxSpeed)
        .Field("currentSpeed", &Speed::currentSpeed)
        .Field("lerpToMaxSpeedTime", &Speed::lerpToMaxSpeedTime)
        .Field("tapToMove", &Speed::tapToMove);
  }

 private:
  void OnPressed();
  void OnReleased();

  platform::Tween t;  // the running speed tween, if one was ever started
};

}  // namespace Tumblekin::Scripts
