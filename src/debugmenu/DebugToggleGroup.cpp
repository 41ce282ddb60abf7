/*
 * Builds a set of exclusive options one by one and records the selected one as an index. Each new
 * option gets a callback that stores its index, joins the toggle group and enters the list, after
 * which the saved selection is applied again. UpdateValue and that callback share currentValue:
 * the first selects by index, the second records what was selected.
 */
#include "debugmenu/DebugToggleGroup.h"

#include "platform/objects/Objects.h"

DebugToggleGroup* DebugToggleGroup::Init(std::string description, std::string customPrefKey, Store store) {
  SetItemDescription(std::move(description));
  SetCustomItemPref(std::move(customPrefKey));
  saveStrategy = std::move(store);
  return this;
}

DebugToggleGroupToken* DebugToggleGroup::CreateToggleOption(const std::string& optionDesc,
                                                            platform::Action onOptionEnabled) {
  auto* option = platform::Instantiate<DebugToggleGroupToken>(optionTokenPrefab, toggleTokensContainer.Get());
  if (!option) return nullptr;  // the template failed to build; the log names it
  option->Init(optionDesc, indexSum, std::move(onOptionEnabled));
  // The group's own record-and-save, bound to this option's index.
  platform::Ref<DebugToggleGroup> group(this);
  // Copied now because indexSum moves on below; the callback must keep this option's own number.
  const int index = indexSum;
  option->OnOptionEnabledEv.Subscribe(platform::Action([group, index] {
    if (DebugToggleGroup* self = group.Get()) {
      self->currentValue = index;
      self->SaveValue();
    }
  }));
  if (platform::ToggleGroup* exclusive = toggleGroup.Get()) {
    if (platform::Toggle* toggle = option->TokenToggle()) toggle->SetGroup(exclusive);
  }
  allDebugToggleTokens.emplace_back(option);
  ++indexSum;
  // With 2 stored, the loads after the first and second options only set currentValue to 2, as 2
  // is not below sizes 1 and 2; the third makes the size 3 and its toggle is switched on.
  LoadValue();
  return option;
}

DebugToggleGroup* DebugToggleGroup::CreateToggleOption(const std::string& optionDesc, platform::Action onOptionEnabled,
                                                       DebugToggleGroupToken*& token) {
  token = CreateToggleOption(optionDesc, std::move(onOptionEnabled));
  return this;
}

void DebugToggleGroup::UpdateValue(int newValue) {
  currentValue = newValue;
  if (newValue < 0 || newValue >= static_cast<int>(allDebugToggleTokens.size())) return;
  DebugToggleGroupToken* option = allDebugToggleTokens[static_cast<std::size_t>(newValue)].Get();
  if (!option) return;
  if (platform::Toggle* toggle = option->TokenToggle()) toggle->SetIsOn(true);
}

void DebugToggleGroup::Describe(platform::TypeDescription<DebugToggleGroup>& type) {
  DescribeBase(type);
  type.Field("optionTokenPrefab", &DebugToggleGroup::optionTokenPrefab)
      .Required("toggleTokensContainer", &DebugToggleGroup::toggleTokensContainer)
      .Required("toggleGroup", &DebugToggleGroup::toggleGroup)
      .Required("debugLabel", &DebugToggleGroup::debugLabel);
}
