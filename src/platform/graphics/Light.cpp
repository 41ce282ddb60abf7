#include "platform/graphics/Light.h"

#include "platform/objects/EnabledComponents.h"
#include "platform/objects/Objects.h"

namespace platform {

void Light::OnEnable() { EnabledComponents<Light>::Add(*this); }
void Light::OnDisable() { EnabledComponents<Light>::Remove(*this); }

Light* Light::Active() {
  // One or none enabled, the usual scene: known without a walk. Several: the first in
  // hierarchy order.
  const auto& enabled = EnabledComponents<Light>::OfRun();
  if (enabled.size() <= 1) return enabled.Only();
  Light* found = nullptr;
  ForEachGameObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {  // no list made: this runs every frame
      auto* l = dynamic_cast<Light*>(component.get());
      if (l && l->isActiveAndEnabled()) {
        found = l;
        return;
      }
    }
  });
  return found;
}

}  // namespace platform
