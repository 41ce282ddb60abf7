#pragma once
// DebugGeneric: builds the built-in debug pages. This part is the main-camera offset state
// that the follow camera reads; the camera page is its only writer.

#include "platform/base/Event.h"
#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class DebugGeneric : public platform::Component {
 public:
  // The last one created; null until one exists or once it is destroyed. Never cleared.
  static DebugGeneric* Instance();

  platform::Vector3 MainCameraOffsetPosition() const { return mainCameraOffsetPosition_; }  // world units
  platform::Vector3 MainCameraOffsetRotation() const { return mainCameraOffsetRotation_; }  // Euler degrees
  float MainCameraOffsetFOV() const { return mainCameraOffsetFOV_; }                         // degrees

  platform::Event<platform::Vector3> OnMainPositionChanged;  // after the position offset changed
  platform::Event<platform::Vector3> OnMainRotationChanged;  // after the rotation offset changed
  platform::Event<float> OnMainFOVChanged;                   // after the field-of-view offset changed

  void Awake() override;

  static void Describe(platform::TypeDescription<DebugGeneric>& type);

 protected:
  // For the camera page: set the offset, then raise its event with the same value.
  void SetMainCameraOffsetPosition(platform::Vector3 value);
  void SetMainCameraOffsetRotation(platform::Vector3 value);
  void SetMainCameraOffsetFOV(float value);

 private:
  platform::Vector3 mainCameraOffsetPosition_{0.0f, 0.0f, 0.0f};
  platform::Vector3 mainCameraOffsetRotation_{0.0f, 0.0f, 0.0f};
  float mainCameraOffsetFOV_ = 0.0f;
};
