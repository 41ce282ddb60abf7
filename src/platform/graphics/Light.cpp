#include "platform/graphics/Light.h"

#include "platform/objects/Objects.h"

namespace platform {

Light* Light::Active() {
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
