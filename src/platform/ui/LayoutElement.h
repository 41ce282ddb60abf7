#pragma once
// LayoutElement: how a child of a VerticalLayoutGroup takes its place. With fullRow, in a
// group laid out in columns it starts a row of its own and spans the group's width (a
// section's heading above a grid of items); the children between two such rows are spread
// into columns by themselves. In a single column it changes nothing.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

namespace platform {

class LayoutElement : public Component {
 public:
  bool fullRow = false;

  static void Describe(TypeDescription<LayoutElement>& type) { type.Field("fullRow", &LayoutElement::fullRow); }
};

}  // namespace platform
