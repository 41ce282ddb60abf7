#include "platform/ui/Graphic.h"

#include "platform/objects/GameObject.h"

namespace platform {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Graphic::Contains(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr && rt->screenRect().Contains(screenPoint);
}

}  // namespace platform
