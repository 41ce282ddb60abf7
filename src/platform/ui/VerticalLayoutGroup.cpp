#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/objects/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

float VerticalLayoutGroup::LayoutNow() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return 0.0f;
  float y = padding.top;
  int placed = 0;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    auto* rt = dynamic_cast<RectTransform*>(child->transform());
    if (!rt) continue;
    if (auto* nested = child->GetComponent<VerticalLayoutGroup>(); nested && nested->isActiveAndEnabled()) {
      nested->LayoutNow();
    }
    const float h = rt->rect().height;
    if (placed > 0) y += spacing;
    if (childControlWidth) {
      rt->anchorMin.x = 0.0f;
      rt->anchorMax.x = 1.0f;
      rt->sizeDelta.x = -(padding.left + padding.right);
      rt->anchoredPosition.x = padding.left - (padding.left + padding.right) * rt->pivot.x;
    }
    rt->anchorMin.y = 1.0f;
    rt->anchorMax.y = 1.0f;
    rt->sizeDelta.y = h;
    rt->anchoredPosition.y = -y - (1.0f - rt->pivot.y) * h;
    y += h;
    ++placed;
  }
  const float total = y + padding.bottom;
  if (fitHeight) self->sizeDelta.y += total - self->rect().height;
  return total;
}

}  // namespace platform
