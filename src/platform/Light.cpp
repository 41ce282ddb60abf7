#include "platform/Light.h"

#include "platform/Objects.h"

namespace platform {

// Returning from the callback ends one object's visit, not the walk, so found also makes later
// objects return at once.
Light* Light::Active() {
  Light* found = nullptr;
  ForEachGameObject([&](GameObject& o) {
    if (found || !o.activeInHierarchy()) return;
    for (Light* l : o.GetComponents<Light>()) {
      if (l->isActiveAndEnabled()) {
        found = l;
        return;
      }
    }
  });
  return found;
}

}  // namespace platform
