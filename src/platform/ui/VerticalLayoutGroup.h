#pragma once
// VerticalLayoutGroup: stacks the active children of its object from the top down, each
// as high as its own rectangle, with `spacing` between them and `padding` around, and
// (with fitHeight) makes its own rectangle exactly as high as the stack: the content of a
// scroll view, or an item whose rows come and go.
//
// Columns: with minColumnWidth above 0 the children wrap, left to right, into equal
// columns at least that wide, columnSpacing apart, and the rows stack from the top down,
// each as high as its tallest child: a grid of buttons that wraps to the width of a
// narrow phone, or a list that takes two columns on a wide screen. The width inside the
// padding decides how many fit (one at the least, at most maxColumns when that is above
// 0); the rows that takes are then filled evenly (six buttons that fit four to a row
// make two rows of three). One column is the plain stack. A child whose LayoutElement is
// fullRow takes a row of its own across the whole width.
//
// Children get top anchors (anchor y 1); with childControlWidth they are also stretched
// to the group's width less the side padding (in columns: to the column's width). A
// child that is itself a group is laid out first, so that nested groups report their
// fitted height. Layout runs in LateUpdate (before the scroll views, which clamp to the
// fitted size) and whenever LayoutNow() is called, as tests and freshly built menus do.

#include <vector>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class RectTransform;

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
  float spacing = 0.0f;  // canvas units between rows
  bool childControlWidth = true;
  bool fitHeight = true;
  float minColumnWidth = 0.0f;  // canvas units; 0: one column
  float columnSpacing = 0.0f;   // canvas units between columns
  int maxColumns = 0;           // 0: as many as the width holds

  // Places the children now; returns the stack's height (padding included) in canvas units.
  float LayoutNow();
  // How many columns the group's present width gives for `children` children.
  int ColumnsFor(int children) const;

  int ExecutionOrder() const override { return -100; }
  void OnEnable() override { LayoutNow(); }
  void LateUpdate() override { LayoutNow(); }

  static void Describe(TypeDescription<VerticalLayoutGroup>& type) {
    type.Field("padding", &VerticalLayoutGroup::padding)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth)
        .Field("fitHeight", &VerticalLayoutGroup::fitHeight)
        .Field("minColumnWidth", &VerticalLayoutGroup::minColumnWidth)
        .Field("columnSpacing", &VerticalLayoutGroup::columnSpacing)
        .Field("maxColumns", &VerticalLayoutGroup::maxColumns);
  }

 private:
  float ColumnWidth(int columns) const;

  // The children being placed, kept from one layout to the next so that a frame with nothing
  // new to place allocates nothing.
  std::vector<RectTransform*> children_;
};

}  // namespace platform
