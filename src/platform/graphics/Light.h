#pragma once
// Light: the scene's directional light, shining along its transform's forward, and the
// ambient light that reaches every surface.
//
// The renderer uses the first active and enabled Light in hierarchy order; without one,
// surfaces show their colour under a plain overhead light.

#include "platform/base/Color.h"
#include "platform/objects/Component.h"
#include "platform/data/TypeDescription.h"

namespace platform {

class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;
  Color ambientColor{0.35f, 0.37f, 0.42f, 1.0f};  // added to every surface, lit or not

  // The light the renderer uses, or null.
  static Light* Active();

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(TypeDescription<Light>& type) {
    type.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("ambientColor", &Light::ambientColor);
  }
};

}  // namespace platform
