#include "platform/Volume.h"

#include "platform/Objects.h"

namespace platform {

Volume* Volume::Active() {
  Volume* found = nullptr;
  ForEachGameObject([&](GameObject& o) {
    // Once a volume is found, the rest of the walk does nothing; the callback's return cannot stop
    // it.
    if (found || !o.activeInHierarchy()) return;
    for (Volume* v : o.GetComponents<Volume>()) {
      if (v->isActiveAndEnabled()) {
        found = v;
        return;
      }
    }
  });
  return found;
}

}  // namespace platform
