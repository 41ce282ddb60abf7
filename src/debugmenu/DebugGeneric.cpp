#include "debugmenu/DebugGeneric.h"

#include "platform/objects/Ref.h"

namespace {
platform::Ref<DebugGeneric> instance;
}  // namespace

DebugGeneric* DebugGeneric::Instance() { return instance.Get(); }

void DebugGeneric::Awake() { instance = this; }

void DebugGeneric::SetMainCameraOffsetPosition(platform::Vector3 value) {
  mainCameraOffsetPosition_ = value;
  OnMainPositionChanged.Raise(value);
}

void DebugGeneric::SetMainCameraOffsetRotation(platform::Vector3 value) {
  mainCameraOffsetRotation_ = value;
  OnMainRotationChanged.Raise(value);
}

void DebugGeneric::SetMainCameraOffsetFOV(float value) {
  mainCameraOffsetFOV_ = value;
  OnMainFOVChanged.Raise(value);
}

void DebugGeneric::Describe(platform::TypeDescription<DebugGeneric>&) {}
