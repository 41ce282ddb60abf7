#include "platform/graphics/Volume.h"

#include "platform/objects/Objects.h"

namespace platform {

Volume* Volume::Active() {
  Volume* found = nullptr;
  ForEachGameObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (const auto& component : o.components()) {  // no list made: this runs every frame
      auto* v = dynamic_cast<Volume*>(component.get());
      if (v && v->isActiveAndEnabled()) {
        found = v;
        return;
      }
    }
  });
  return found;
}

}  // namespace platform
