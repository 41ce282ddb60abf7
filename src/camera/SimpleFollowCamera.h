#pragma once
// SimpleFollowCamera: keeps its own transform behind a target with smooth motion, once per
// frame after all other per-frame work (the late segment of UpdateService).
//
// Each Follow eases three values towards targets made of the target's position, the offsets
// set in the scene and the main-camera offsets of the debug menu's camera page (read afresh
// from DebugGeneric::Instance() at every use, zero without one):
//   field of view  towards FinalFovOffset(),      smooth time 1 s
//   position       towards FinalPositionOffset(), smooth time smoothTime
//   rotation       towards FinalRotationOffset(), smooth time 1 s (SmoothDampRotation)
//
// Init stops any earlier follow first, so at most one Follow of a camera is registered.
// A follow whose target has been destroyed leaves the camera where it is.

#include "platform/base/Math.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/Camera.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

class SimpleFollowCamera : public platform::Component {
 public:
  platform::Ref<platform::Camera> camera;  // whose field of view is driven; this transform is the one moved
  platform::Vector3 customPositionOffset{0.0f, 0.0f, 0.0f};  // world offset from the target's position
  platform::Vector3 customRotationOffset{0.0f, 0.0f, 0.0f};  // base orientation, Euler degrees
  float customFovOffset = 60.0f;                             // base vertical field of view, degrees
  float smoothTime = 0.3f;                                   // seconds, smooth time of the position

  platform::Camera* Camera() const { return camera.Get(); }

  platform::Vector3 DebugPositionOffset() const;
  platform::Vector3 DebugRotationOffset() const;
  float DebugFovOffset() const;

  // Target position + customPositionOffset + DebugPositionOffset (the offsets alone without
  // a target).
  platform::Vector3 FinalPositionOffset() const;
  platform::Vector3 FinalRotationOffset() const { return customRotationOffset + DebugRotationOffset(); }
  float FinalFovOffset() const { return customFovOffset + DebugFovOffset(); }

  // In this order: Stop(); follow target; with instantUpdate, jump to the final values at
  // once; register Follow with the late per-frame actions of UpdateService.
  void Init(platform::Transform* target, bool instantUpdate);
  // Cancels Follow on UpdateService.
  void Stop();

  platform::Transform* target() const { return target_.Get(); }

  // Critically damped easing of a rotation: each of the four components is smooth-damped on
  // its own (the target first flipped into the current one's hemisphere), the result
  // normalised (all zero when its length is 1e-5 or less) and the derivative state freed of
  // its part along the result. Returns current unchanged for a frame time of (nearly) zero.
  static platform::Quaternion SmoothDampRotation(platform::Quaternion current, platform::Quaternion target,
                                                 platform::Quaternion& derivative, float smoothTime, float deltaTime);

  static void Describe(platform::TypeDescription<SimpleFollowCamera>& type);

 protected:
  // Describes the fields shared with derived types.
  template <class T>
  static void DescribeFollowFields(platform::TypeDescription<T>& type) {
    type.Required("camera", &T::camera)
        .Field("customPositionOffset", &T::customPositionOffset)
        .Field("customRotationOffset", &T::customRotationOffset)
        .Field("customFovOffset", &T::customFovOffset)
        .Field("smoothTime", &T::smoothTime);
  }

 private:
  void InstantUpdate();
  void Follow();

  platform::Ref<platform::Transform> target_;
  platform::Quaternion rotationFollowVelocityRef{0.0f, 0.0f, 0.0f, 0.0f};  // (w, x, y, z): all zero
  platform::Vector3 positionFollowVelocityRef{0.0f, 0.0f, 0.0f};
  float fovFollowVelocityRef = 0.0f;
};
