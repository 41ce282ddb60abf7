#pragma once
// CameraShake: shakes the camera it sits on, on top of whatever moves it (the follow camera).
//
// Shake(strength) starts a shake of that strength (0..1, a stronger running one is kept) that
// dies away over `seconds` of real time, so a shake in slow motion is as quick as any. The
// offset is put on after the follow camera has moved (LateUpdate, late in the order) and taken
// off again before the next follow (Update), so the follow never sees it and the camera ends
// exactly where it would be without. The wobble is a fixed pattern of the real clock, not the
// engine's random generator, so shaking changes no random draw of the game.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class CameraShake : public platform::Component {
 public:
  float amplitude = 0.3f;  // world units of the strongest shake
  float seconds = 0.35f;   // real seconds for a shake to die away

  void Shake(float strength);
  // The strength of the running shake now, 0 when still.
  float strength() const;
  platform::Vector3 offset() const { return applied_; }

  int ExecutionOrder() const override { return 100; }
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

  static void Describe(platform::TypeDescription<CameraShake>& type) {
    type.Field("amplitude", &CameraShake::amplitude).Field("seconds", &CameraShake::seconds);
  }

 private:
  void TakeOff();

  float start_ = 0.0f;    // strength the running shake began with
  float elapsed_ = 0.0f;  // real seconds since it began
  platform::Vector3 applied_{0.0f};
};
