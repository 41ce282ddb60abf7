#pragma once
// Graphic: the base of drawn UI elements (images, raw images, texts). Its object should
// carry a RectTransform, which places it; without one it covers nothing.
//
// raycastTarget: whether the element can receive pointer notifications (the UI event
// system picks the topmost raycast target under the pointer). Drawing order is hierarchy
// order: later siblings are drawn over earlier ones.

#include "platform/base/Color.h"
#include "platform/objects/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/data/TypeDescription.h"

namespace platform {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // The authored fields every graphic shares; derived types call it from their Describe.
  template <class T>
  static void DescribeGraphic(TypeDescription<T>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  // The element's RectTransform, or null when its object has a plain Transform.
  RectTransform* rectTransform() const;
  // Whether the screen point (pixels) falls inside the element's rectangle.
  bool Contains(Vector2 screenPoint) const;
};

}  // namespace platform
