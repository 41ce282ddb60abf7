#pragma once
// DebugCamera: moves a fixed camera by the main-camera offsets of the debug menu's camera page
// (DebugGeneric). Before its first frame it captures the camera's world position, Euler angles
// and field of view as the base, subscribes to the three offset events and applies the present
// offsets; every later change is applied to that base, never accumulated:
//   position = base position + position offset
//   rotation = the rotation of (base Euler angles + rotation offset), degrees
//   field of view = base field of view + field-of-view offset

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/Camera.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

class DebugCamera : public platform::Component {
 public:
  // The last one that ran its first frame; null before or once it is destroyed.
  static DebugCamera* Instance();

  platform::Camera* TargetCamera() const { return camera.Get(); }
  void SetTargetCamera(platform::Camera* target) { camera = target; }

  // Captures the camera's present field of view, Euler angles and world position as the base.
  void UpdateCamera();
  void OnMainPositionChangedHandler(platform::Vector3 position);
  void OnMainRotationChangedHandler(platform::Vector3 euler);
  void OnMainFovChangedHandler(float offset);

  void Start() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<DebugCamera>& type);

 private:
  platform::Ref<platform::Camera> camera;  // scene reference
  platform::Vector3 originalPos{0.0f, 0.0f, 0.0f};
  platform::Vector3 originalRotation{0.0f, 0.0f, 0.0f};
  float originalFov = 0.0f;
  bool subscribed = false;
};
