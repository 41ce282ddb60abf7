#pragma once
// GroundShadow: keeps a flat shadow shape on the ground under a moving target (the
// figure's pelvis, also while its ragdoll tumbles), after all per-frame work. The shadow's
// own object is placed at the target's x and z, at groundHeight, lying flat; its scale is
// left alone. Without a target it stays where it is.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/objects/Transform.h"

class GroundShadow : public platform::Component {
 public:
  platform::Ref<platform::Transform> target;  // what casts the shadow, set in the data
  float groundHeight = 0.02f;                 // world y of the shadow, just above the track

  void LateUpdate() override;

  static void Describe(platform::TypeDescription<GroundShadow>& type) {
    type.Required("target", &GroundShadow::target).Field("groundHeight", &GroundShadow::groundHeight);
  }
};
