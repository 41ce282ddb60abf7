#pragma once
// DebugToggleGroup: a set of mutually exclusive options (DebugToggleGroupToken); its value is
// the index of the selected option, stored under "DebugToggleGroup" + PrefKey.
//
// It loads as options are added: after each new option the stored index (or the default) is
// applied, so a stored selection takes effect as soon as its option exists. An option's
// callbacks run in this order: the one given when it was created, then the group's
// record-and-save, then those added later. An index that is not an option's (negative, or not
// below the number of options) becomes currentValue but selects nothing and is not saved.

#include <string>
#include <vector>

#include "debugmenu/DebugItemSetters.h"
#include "debugmenu/DebugToggleGroupData.h"
#include "debugmenu/DebugToggleGroupToken.h"
#include "platform/objects/Prefab.h"
#include "platform/ui/ToggleGroup.h"

class DebugToggleGroup : public DebugItemSetters<DebugToggleGroup, int> {
 public:
  static constexpr const char* DEBUG_PREF_KEY = "DebugToggleGroup";

  // Shows and stores the description, stores the key part and the store. Loads nothing and
  // does not Finish: loading happens as options are added.
  DebugToggleGroup* Init(std::string description, std::string customPrefKey, Store store);

  // Adds an option (instantiated from optionTokenPrefab) and loads; returns the option.
  DebugToggleGroupToken* CreateToggleOption(const std::string& optionDesc, platform::Action onOptionEnabled);
  // The same, handing the option out through token and returning the group for chaining.
  DebugToggleGroup* CreateToggleOption(const std::string& optionDesc, platform::Action onOptionEnabled,
                                       DebugToggleGroupToken*& token);

  // currentValue = newValue; a valid index switches its option on, which (if that changes the
  // option's state) runs the option's callbacks and saves the index.
  void UpdateValue(int newValue);
  // The first option, whatever the default.
  void ResetValue() { UpdateValue(0); }
  DebugToggleGroupData GetDebugGroupData() const { return {currentValue}; }
  // The text that names the item (search, favourites and long press find it by this).
  platform::Text* ItemLabel() const { return debugLabel.Get(); }

  const std::vector<platform::Ref<DebugToggleGroupToken>>& AllDebugToggleTokens() const { return allDebugToggleTokens; }
  std::string DebugPrefKey() const override { return DEBUG_PREF_KEY; }
  const std::string& ValueDescription() const { return valueDescription; }

  static void Describe(platform::TypeDescription<DebugToggleGroup>& type);

 private:
  void SaveValue() { Save(); }
  void LoadValue() { UpdateValue(StoredOrDefault()); }

  platform::Prefab optionTokenPrefab;  // template references
  platform::Ref<platform::Transform> toggleTokensContainer;
  platform::Ref<platform::ToggleGroup> toggleGroup;
  platform::Ref<platform::Text> debugLabel;
  std::vector<platform::Ref<DebugToggleGroupToken>> allDebugToggleTokens;  // creation order
  int indexSum = 0;  // the next option's index: the number of options created
};
