#pragma once
// CameraMovement: the follow camera placed in the level scenes. Before its first frame it
// follows cameraTarget, jumping to its place at once; when destroyed it stops following.

#include "camera/SimpleFollowCamera.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

class CameraMovement : public SimpleFollowCamera {
 public:
  platform::Ref<platform::Transform> cameraTarget;  // the followed transform, set in the scene

  void Start() override { Init(cameraTarget.Get(), true); }
  void OnDestroy() override { Stop(); }

  // An authoring command ("Place"); placing is left to the scene's values, so it does nothing.
  void AutoPlace() {}

  static void Describe(platform::TypeDescription<CameraMovement>& type) {
    DescribeFollowFields(type);
    type.Required("cameraTarget", &CameraMovement::cameraTarget)
        .template Invokable<&CameraMovement::AutoPlace>("Place");
  }
};
