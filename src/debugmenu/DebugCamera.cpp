/*
 * Shifts a camera away from a captured base pose by the offsets that DebugGeneric publishes. Start
 * captures the base, subscribes to the three offset events and then applies the present offsets by
 * calling the handlers itself. Each handler adds its offset to the stored base, so UpdateCamera
 * has to run before any of them.
 */
#include "debugmenu/DebugCamera.h"

#include "debugmenu/DebugGeneric.h"

using platform::Bind;

namespace {
platform::Ref<DebugCamera> instance;
}  // namespace

DebugCamera* DebugCamera::Instance() { return instance.Get(); }

void DebugCamera::Start() {
  instance = this;
  UpdateCamera();
  DebugGeneric* generic = DebugGeneric::Instance();
  // Without a DebugGeneric the camera keeps its own pose, and subscribed stays false so that
  // OnDestroy has nothing to undo.
  if (!generic) return;
  generic->OnMainPositionChanged.Subscribe(Bind<&DebugCamera::OnMainPositionChangedHandler>(this));
  generic->OnMainRotationChanged.Subscribe(Bind<&DebugCamera::OnMainRotationChangedHandler>(this));
  generic->OnMainFOVChanged.Subscribe(Bind<&DebugCamera::OnMainFovChangedHandler>(this));
  subscribed = true;
  // The events tell only later changes, so offsets set before this point are fetched here.
  OnMainPositionChangedHandler(generic->MainCameraOffsetPosition());
  OnMainRotationChangedHandler(generic->MainCameraOffsetRotation());
  OnMainFovChangedHandler(generic->MainCameraOffsetFOV());
}

// Events skip callbacks of destroyed objects anyway; leaving keeps the lists short.
void DebugCamera::OnDestroy() {
  DebugGeneric* generic = DebugGeneric::Instance();
  if (!generic || !subscribed) return;
  generic->OnMainPositionChanged.Unsubscribe(Bind<&DebugCamera::OnMainPositionChangedHandler>(this));
  generic->OnMainRotationChanged.Unsubscribe(Bind<&DebugCamera::OnMainRotationChangedHandler>(this));
  generic->OnMainFOVChanged.Unsubscribe(Bind<&DebugCamera::OnMainFovChangedHandler>(this));
}

// Calling this while offsets are applied makes the shifted pose the new base: base 60 with offset
// 5 is captured as 65, and the same offset then gives 70.
void DebugCamera::UpdateCamera() {
  platform::Camera* target = camera.Get();
  if (!target) return;
  originalFov = target->fieldOfView;
  originalRotation = target->transform()->eulerAngles();
  originalPos = target->transform()->position();
}

void DebugCamera::OnMainPositionChangedHandler(platform::Vector3 position) {
  if (platform::Camera* target = camera.Get()) target->transform()->SetPosition(position + originalPos);
}

void DebugCamera::OnMainRotationChangedHandler(platform::Vector3 euler) {
  if (platform::Camera* target = camera.Get()) target->transform()->SetEulerAngles(euler + originalRotation);
}

void DebugCamera::OnMainFovChangedHandler(float offset) {
  // With base 60, an offset of 5 gives 65 and a following offset of 8 gives 68, not 73.
  if (platform::Camera* target = camera.Get()) target->fieldOfView = originalFov + offset;
}

void DebugCamera::Describe(platform::TypeDescription<DebugCamera>& type) {
  type.Required("camera", &DebugCamera::camera);
}
