#pragma once
// Joystick: an on-screen stick. A base shows where the player touches (or stays at
// staticPosition) and a knob follows the finger within `radius` pixels of the centre.
// Direction() is the stick's deflection laid on the ground plane, for movement code.
//
// Two states: waiting (subscribed to InputManager's taps only) and held (subscribed to its
// drags and the release only); a tap moves to held, the release back. Positions are screen
// pixels, x to the right, y up, as the pointer and the UI's world positions are.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

class Joystick : public platform::Component {
 public:
  // The last joystick created; null once it is destroyed.
  static Joystick* Instance();

  platform::Ref<platform::Transform> staticPosition;     // fixed centre, used with useStaticPosition
  bool useStaticPosition = false;                        // centre at staticPosition instead of the touch point
  bool turnOffOnRelease = false;                         // hide the base when the finger lifts
  bool initOn = false;                                   // whether the base shows before the first touch
  platform::Ref<platform::GameObject> joystick;          // the base
  platform::Ref<platform::GameObject> moveableJoystick;  // the knob
  float radius = 150.0f;            // largest distance of the knob from the centre, pixels; positive
  platform::Vector3 tapPos{0.0f};   // pointer position at the last touch
  platform::Vector3 dragPos{0.0f};  // pointer position at the last drag event

  // (dragPos - tapPos) / radius as (x, 0, y), shortened to length 1 when longer. Measured
  // from the touch point, also with useStaticPosition.
  platform::Vector3 Direction() const;
  // staticPosition's world position with useStaticPosition, else tapPos.
  platform::Vector3 Center() const;

  // Subscribes to taps exactly once (whatever `enabled` is) and shows or hides this
  // component's own object.
  void Enable(bool enabled);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<Joystick>& type) {
    type.Required("staticPosition", &Joystick::staticPosition)
        .Field("useStaticPosition", &Joystick::useStaticPosition)
        .Field("turnOffOnRelease", &Joystick::turnOffOnRelease)
        .Field("initOn", &Joystick::initOn)
        .Required("joystick", &Joystick::joystick)
        .Required("moveableJoystick", &Joystick::moveableJoystick)
        .Field("radius", &Joystick::radius);
  }

 private:
  void OnTap();
  void OnDragEv(platform::Vector2 ignored);
  void OnReleaseEv();
  void ShowBase(bool shown);
  void PlaceKnob(platform::Vector3 worldPosition);
};
