#include "platform/graphics/Volume.h"

#include "platform/objects/EnabledComponents.h"
#include "platform/objects/Objects.h"

namespace platform {

void Volume::OnEnable() { EnabledComponents<Volume>::Add(*this); }
void Volume::OnDisable() { EnabledComponents<Volume>::Remove(*this); }

Volume* Volume::Active() {
  // One or none enabled, the usual scene: known without a walk. Several: the first in
  // hierarchy order.
  const auto& enabled = EnabledComponents<Volume>::OfRun();
  if (enabled.size() <= 1) return enabled.Only();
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
