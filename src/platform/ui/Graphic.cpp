/*
 * Enters an enabled graphic in the current event system's hit list and tests points against its
 * rectangle. Removal goes through the stored hitList_ instead of Current(), so it reaches the list
 * that holds the graphic.
 */
#include "platform/ui/Graphic.h"

#include "platform/base/DynamicCast.h"
#include "platform/objects/GameObject.h"
#include "platform/ui/UIEventSystem.h"

namespace platform {

void Graphic::OnEnable() {
  if (UIEventSystem::HasCurrent()) UIEventSystem::Current().AddHitTarget(*this);
}

void Graphic::OnDisable() {
  if (hitList_) hitList_->RemoveHitTarget(*this);
}

Graphic::~Graphic() {
  if (hitList_) hitList_->RemoveHitTarget(*this);
}

RectTransform* Graphic::rectTransform() const { return DynamicCast<RectTransform>(transform()); }

bool Graphic::Contains(Vector2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt != nullptr && rt->screenRect().Contains(screenPoint);
}

}  // namespace platform
