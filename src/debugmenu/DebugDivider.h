#pragma once
// DebugDivider: a captioned separator whose height sets the spacing between groups of items;
// it holds no value and is never part of a page snapshot.

#include <string>

#include "debugmenu/ReziDozivBase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class DebugDivider : public ReziDozivBase {
 public:
  // Shows the caption and sets the spacing; does not Finish.
  DebugDivider* Init(const std::string& description, float spacing);
  DebugDivider* SetItemDescription(const std::string& description);  // shows; stores nothing
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return valueLabel.Get(); }
  // Height = defaultHeight + newSpacing, width kept. Absolute, not cumulative.
  DebugDivider* SetSpacing(float newSpacing);

  float DefaultHeight() const { return defaultHeight; }

  static void Describe(platform::TypeDescription<DebugDivider>& type);

 private:
  platform::Ref<platform::Text> valueLabel;  // template references
  platform::Ref<platform::RectTransform> dividerRT;
  float defaultHeight = 40.0f;  // canvas units, without extra spacing
};
