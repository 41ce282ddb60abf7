/*
 * Lays children out in one pass from the top down, with y as the running distance from the group's
 * top edge. LayoutNow gathers the active children and cuts the list at each fullRow child; the
 * runs between go to placeRun, which gets a column count from ColumnsFor and calls placeRow for
 * each row. The group's own height is fitted last, once the sum of the rows is known.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/objects/GameObject.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

float InnerWidth(const RectTransform& self, const Padding& padding) {
  return std::max(0.0f, self.rect().width - padding.left - padding.right);
}

}  // namespace

int VerticalLayoutGroup::ColumnsFor(int children) const {
  const auto* self = dynamic_cast<const RectTransform*>(transform());
  if (!self || !(minColumnWidth > 0.0f) || children < 2) return 1;
  const float inner = InnerWidth(*self, padding);
  // N columns need N widths and N - 1 gaps; adding one gap to both sides gives this division. With
  // 320 inside, columns of 100 and gaps of 10, 330 / 110 fits 3.
  int fit = static_cast<int>(std::floor((inner + columnSpacing) / (minColumnWidth + columnSpacing)));
  if (maxColumns > 0) fit = std::min(fit, maxColumns);
  fit = std::clamp(fit, 1, children);
  // Both divisions round up. Five children that fit four to a row need 2 rows, and 2 rows need
  // only 3 columns, giving rows of 3 and 2 instead of 4 and 1.
  const int rows = (children + fit - 1) / fit;
  return (children + rows - 1) / rows;
}

float VerticalLayoutGroup::ColumnWidth(int columns) const {
  const auto* self = dynamic_cast<const RectTransform*>(transform());
  if (!self) return 0.0f;
  return std::max(0.0f, (InnerWidth(*self, padding) - columnSpacing * static_cast<float>(columns - 1)) /
                            static_cast<float>(columns));
}

float VerticalLayoutGroup::LayoutNow() {
  auto* self = dynamic_cast<RectTransform*>(transform());
  if (!self) return 0.0f;
  // The kept storage, taken for this layout (a layout of the same group nested in this one,
  // were there ever one, would start from empty storage rather than disturb this list).
  std::vector<RectTransform*> children;
  children.swap(children_);
  children.clear();
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(child->transform())) children.push_back(rt);
  }
  float y = padding.top;
  bool firstRow = true;
  // One row: children [first, end) side by side in `columns` equal columns.
  auto placeRow = [&](std::size_t first, std::size_t end, int columns) {
    if (!firstRow) y += spacing;
    firstRow = false;
    const float columnWidth = columns > 1 ? ColumnWidth(columns) : 0.0f;
    // Widths first: a nested group's height follows from the width it is given.
    for (std::size_t i = first; i < end && childControlWidth; ++i) {
      RectTransform* rt = children[i];
      if (columns == 1) {
        rt->anchorMin.x = 0.0f;
        rt->anchorMax.x = 1.0f;
        // With anchors at both sides, sizeDelta is the difference from the group's width. Padding
        // of 10 left and 30 right gives -40, and a centred pivot moves by 10 - 20 = -10.
        rt->sizeDelta.x = -(padding.left + padding.right);
        rt->anchoredPosition.x = padding.left - (padding.left + padding.right) * rt->pivot.x;
      } else {
        const float column = static_cast<float>(i - first);
        rt->anchorMin.x = 0.0f;
        rt->anchorMax.x = 0.0f;
        rt->sizeDelta.x = columnWidth;
        rt->anchoredPosition.x = padding.left + column * (columnWidth + columnSpacing) + rt->pivot.x * columnWidth;
      }
    }
    float rowHeight = 0.0f;
    for (std::size_t i = first; i < end; ++i) {
      RectTransform* rt = children[i];
      if (auto* nested = rt->gameObject()->GetComponent<VerticalLayoutGroup>();
          nested && nested->isActiveAndEnabled()) {
        nested->LayoutNow();
      }
      // The height is read before the anchors change; once both are 1, sizeDelta.y alone has to
      // carry it.
      const float h = rt->rect().height;
      rt->anchorMin.y = 1.0f;
      rt->anchorMax.y = 1.0f;
      rt->sizeDelta.y = h;
      rt->anchoredPosition.y = -y - (1.0f - rt->pivot.y) * h;
      rowHeight = std::max(rowHeight, h);
    }
    y += rowHeight;
  };
  // The children between two full rows, in rows of the columns they take together.
  auto placeRun = [&](std::size_t first, std::size_t end) {
    // An empty run gets 1 column and places nothing, so neighbouring fullRow children need no
    // special case.
    const int columns = ColumnsFor(static_cast<int>(end - first));
    for (std::size_t row = first; row < end; row += static_cast<std::size_t>(columns)) {
      placeRow(row, std::min(end, row + static_cast<std::size_t>(columns)), columns);
    }
  };
  std::size_t runStart = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    const auto* element = children[i]->gameObject()->GetComponent<LayoutElement>();
    if (!element || !element->fullRow) continue;
    placeRun(runStart, i);
    placeRow(i, i + 1, 1);
    runStart = i + 1;
  }
  placeRun(runStart, children.size());
  const float total = y + padding.bottom;
  // Adding the difference, not assigning the total, stays right when the group's anchors are
  // stretched vertically.
  if (fitHeight) self->sizeDelta.y += total - self->rect().height;
  // Hands the storage back with its capacity for the next layout.
  children_.swap(children);
  return total;
}

}  // namespace platform
