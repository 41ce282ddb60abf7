/*
 * Sets a divider's caption and height, each skipped when its control is absent.
 */
#include "debugmenu/DebugDivider.h"

DebugDivider* DebugDivider::Init(const std::string& description, float spacing) {
  SetItemDescription(description);
  return SetSpacing(spacing);
}

DebugDivider* DebugDivider::SetItemDescription(const std::string& description) {
  if (platform::Text* label = valueLabel.Get()) label->SetText(description);
  return this;
}

DebugDivider* DebugDivider::SetSpacing(float newSpacing) {
  // The sum starts from defaultHeight, not from the present height: with 40, a spacing of 10 gives
  // 50, and a later 20 gives 60.
  if (platform::RectTransform* rect = dividerRT.Get()) rect->sizeDelta.y = defaultHeight + newSpacing;
  return this;
}

void DebugDivider::Describe(platform::TypeDescription<DebugDivider>& type) {
  DescribeBase(type);
  type.Required("valueLabel", &DebugDivider::valueLabel)
      .Required("dividerRT", &DebugDivider::dividerRT)
      .Field("defaultHeight", &DebugDivider::defaultHeight);
}
