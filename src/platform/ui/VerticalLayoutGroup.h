#pragma once
// VerticalLayoutGroup: stacks the active children of its object from the top down, each
// as high as its own rectangle, with `spacing` between them and `padding` around, and
// (with fitHeight) makes its own rectangle exactly as high as the stack: the content of a
// scroll view, or an item whose rows come and go.
//
// Children get top anchors (anchor y 1); with childControlWidth they are also stretched
// to the group's width less the side padding. A child that is itself a group is laid out
// first, so that nested groups report their fitted height. Layout runs in LateUpdate
// (before the scroll views, which clamp to the fitted size) and whenever LayoutNow() is
// called, as tests and freshly built menus do.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

struct Padding {
  float left = 0.0f;
  float right = 0.0f;
  float top = 0.0f;
  float bottom = 0.0f;

  static void Describe(TypeDescription<Padding>& type) {
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
  }
};

class VerticalLayoutGroup : public Component {
 public:
  Padding padding;
  float spacing = 0.0f;
  bool childControlWidth = true;
  bool fitHeight = true;

  // Places the children now; returns the stack's height (padding included) in canvas units.
  float LayoutNow();

  int ExecutionOrder() const override { return -100; }
  void OnEnable() override { LayoutNow(); }
  void LateUpdate() override { LayoutNow(); }

  static void Describe(TypeDescription<VerticalLayoutGroup>& type) {
    type.Field("padding", &VerticalLayoutGroup::padding)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("fitHeight", &VerticalLayoutGroup::fitHeight);
  }
};

}  // namespace platform
