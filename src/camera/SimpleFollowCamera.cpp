/*
 * Eases a camera's field of view, position and rotation towards targets recomputed at every step,
 * carrying the speeds between frames in the three VelocityRef members. Init hands Follow to
 * UpdateService and Stop cancels it there. InstantUpdate writes the same targets without easing
 * and leaves the stored speeds as they are.
 */
#include "camera/SimpleFollowCamera.h"

#include <cmath>
#include <limits>

#include "core/UpdateService.h"
#include "debugmenu/DebugGeneric.h"
#include "platform/runtime/Time.h"

using platform::Bind;
using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

Vector3 SimpleFollowCamera::DebugPositionOffset() const {
  const DebugGeneric* generic = DebugGeneric::Instance();
  return generic ? generic->MainCameraOffsetPosition() : Vector3(0.0f);
}

Vector3 SimpleFollowCamera::DebugRotationOffset() const {
  const DebugGeneric* generic = DebugGeneric::Instance();
  return generic ? generic->MainCameraOffsetRotation() : Vector3(0.0f);
}

float SimpleFollowCamera::DebugFovOffset() const {
  const DebugGeneric* generic = DebugGeneric::Instance();
  return generic ? generic->MainCameraOffsetFOV() : 0.0f;
}

Vector3 SimpleFollowCamera::FinalPositionOffset() const {
  const platform::Transform* followed = target_.Get();
  // Without a target the offsets count from the world origin. InstantUpdate can get here that way,
  // Follow cannot.
  const Vector3 origin = followed ? followed->position() : Vector3(0.0f);
  return origin + customPositionOffset + DebugPositionOffset();
}

void SimpleFollowCamera::Init(platform::Transform* target, bool instantUpdate) {
  Stop();
  // Must precede InstantUpdate, which reads target_ for the position to jump to.
  target_ = target;
  if (instantUpdate) InstantUpdate();
  if (UpdateService* service = UpdateService::Instance()) {
    service->AddActionToLateUpdate(Bind<&SimpleFollowCamera::Follow>(this));
  }
}

void SimpleFollowCamera::Stop() {
  if (UpdateService* service = UpdateService::Instance()) {
    // A freshly bound callback will do, since callbacks to the same method of the same object
    // compare equal.
    service->CancelAction(Bind<&SimpleFollowCamera::Follow>(this));
  }
}

void SimpleFollowCamera::InstantUpdate() {
  if (platform::Camera* driven = camera.Get()) driven->fieldOfView = FinalFovOffset();
  transform()->SetPosition(FinalPositionOffset());
  transform()->SetRotation(platform::Euler(FinalRotationOffset()));
}

void SimpleFollowCamera::Follow() {
  // Follow stays registered after the target is gone and returns here on each call.
  if (!target_) return;
  const float dt = platform::Time::deltaTime();
  if (platform::Camera* driven = camera.Get()) {
    driven->fieldOfView = Mathf::SmoothDamp(driven->fieldOfView, FinalFovOffset(), fovFollowVelocityRef, 1.0f, dt);
  }
  platform::Transform* own = transform();
  own->SetPosition(Mathf::SmoothDamp(own->position(), FinalPositionOffset(), positionFollowVelocityRef, smoothTime, dt,
                                     std::numeric_limits<float>::max()));
  const Quaternion eased =
      SmoothDampRotation(own->rotation(), platform::Euler(FinalRotationOffset()), rotationFollowVelocityRef, 1.0f, dt);
  // A degenerate result (no direction left) is no rotation: keep the present one.
  if (eased != Quaternion(0.0f, 0.0f, 0.0f, 0.0f)) own->SetRotation(eased);
}

Quaternion SimpleFollowCamera::SmoothDampRotation(Quaternion current, Quaternion target, Quaternion& derivative,
                                                  float smoothTime, float deltaTime) {
  if (deltaTime < std::numeric_limits<float>::denorm_min()) return current;
  // q and -q are the same rotation, so the flip picks the shorter way round: a dot product of -0.9
  // becomes 0.9. The Quaternion constructor takes w first, the glm vectors here hold it last.
  if (glm::dot(current, target) <= 0.0f) target = Quaternion(-target.w, -target.x, -target.y, -target.z);
  glm::vec4 result(Mathf::SmoothDamp(current.x, target.x, derivative.x, smoothTime, deltaTime),
                   Mathf::SmoothDamp(current.y, target.y, derivative.y, smoothTime, deltaTime),
                   Mathf::SmoothDamp(current.z, target.z, derivative.z, smoothTime, deltaTime),
                   Mathf::SmoothDamp(current.w, target.w, derivative.w, smoothTime, deltaTime));
  const float length = glm::length(result);
  // Damping each component alone leaves unit length, hence the rescaling. Follow tests for the
  // all-zero result.
  result = length > 1e-5f ? result / length : glm::vec4(0.0f);
  glm::vec4 d(derivative.x, derivative.y, derivative.z, derivative.w);
  const float resultSquared = glm::dot(result, result);
  // Keeps only the change that turns the rotation: with result (0, 0, 0, 1), d (0, 0, 0.2, 0.5)
  // becomes (0, 0, 0.2, 0). A zero result would divide by zero.
  if (resultSquared > 0.0f) d -= result * (glm::dot(d, result) / resultSquared);
  derivative = Quaternion(d.w, d.x, d.y, d.z);
  return Quaternion(result.w, result.x, result.y, result.z);
}

void SimpleFollowCamera::Describe(platform::TypeDescription<SimpleFollowCamera>& type) { DescribeFollowFields(type); }
