#pragma once
// Graphic: the base of drawn UI elements (images, raw images, texts). Its object should
// carry a RectTransform, which places it; without one it covers nothing.
//
// raycastTarget: whether the element can receive pointer notifications (the UI event
// system picks the topmost raycast target under the pointer). Drawing order is hierarchy
// order: later siblings are drawn over earlier ones.
//
// While a graphic is enabled and active it is in the current UI event system's list of
// what can be hit (OnEnable adds it, OnDisable takes it out; destruction disables first),
// so a hit test looks at the enabled graphics only, never at the whole scene. OnEnable and
// OnDisable are final for that reason.

#include <cstddef>

#include "platform/base/Color.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class UIEventSystem;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;

  // The authored fields every graphic shares; derived types call it from their Describe.
  template <class T>
  static void DescribeGraphic(TypeDescription<T>& type) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

  void OnEnable() final;
  void OnDisable() final;
  ~Graphic() override;

  // The element's RectTransform, or null when its object has a plain Transform.
  RectTransform* rectTransform() const;
  // Whether the screen point (pixels) falls inside the element's rectangle.
  bool Contains(Vector2 screenPoint) const;

 private:
  friend class UIEventSystem;
  UIEventSystem* hitList_ = nullptr;  // the event system whose list holds this graphic
  std::size_t hitIndex_ = 0;          // its place in that list
};

}  // namespace platform
