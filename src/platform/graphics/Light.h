#pragma once
// Light: the scene's directional light, shining along its transform's forward, and the
// ambient light that reaches every surface.
//
// The renderer uses the first active and enabled Light in hierarchy order; without one,
// surfaces show their colour under a plain overhead light.

#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
  Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};  // added to every surface, lit or not
  // Real-time shadows from this light, cast by every mesh onto every other within
  // shadowDistance of the view's focus (a shadow map). Surfaces in shadow keep
  // 1 - shadowStrength of the direct light. Off by default.
  bool shadows = false;
  float shadowStrength = 0.65f;
  float shadowDistance = 30.0f;  // world units around the point the camera looks at
  // Shading that makes shapes read on a small screen (both 0 by default: the plain
  // formula). skyFill: the ambient light grows on faces turned up and fades on faces
  // turned down, by up to this share. rimLight: faces seen edge on, other than the tops,
  // catch up to this much of the light's colour, so that limbs stand out of any backdrop.
  float skyFill = 0.0f;
  float rimLight = 0.0f;

  // The light the renderer uses, or null.
  static Light* Active();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeDescription<Light>& type) {
    type.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("ambientColor", &Light::ambientColor)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance)
        .Field("skyFill", &Light::skyFill)
        .Field("rimLight", &Light::rimLight);
  }
};

}  // namespace platform
