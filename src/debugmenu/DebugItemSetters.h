#pragma once
// DebugItemSetters<Self, T>: the chained setters of every value item, each returning the item
// as its own type (Self) so that calls chain: the store, the key part, the background, the
// default and the description, which the item's label (Self::ItemLabel) shows at once. The
// others only store; nothing is loaded or saved before Finish. An item derives from it in
// place of ReziDozivBaseSaveable<T>; its OnValueChanged, Init and Finish stay its own.

#include <string>
#include <utility>

#include "debugmenu/ReziDozivBaseSaveable.h"
#include "platform/base/Color.h"
#include "platform/ui/Text.h"

template <class Self, class T>
class DebugItemSetters : public ReziDozivBaseSaveable<T> {
 public:
  using typename ReziDozivBaseSaveable<T>::Store;

  Self* SetSaveDataStrategy(Store store) {
    this->saveStrategy = std::move(store);
    return self();
  }
  Self* SetCustomItemPref(std::string customPrefKey) {
    ReziDozivBase::SetCustomItemPref(std::move(customPrefKey));
    return self();
  }
  Self* SetBackgroundColor(platform::Color color) {
    ReziDozivBase::SetBackgroundColor(color);
    return self();
  }
  Self* SetDefaultValue(T value) {
    ReziDozivBaseSaveable<T>::SetDefaultValue(std::move(value));
    return self();
  }
  // Stores and shows.
  Self* SetItemDescription(std::string description) {
    ReziDozivBase::SetItemDescription(std::move(description));
    if (platform::Text* label = self()->ItemLabel()) label->SetText(this->valueDescription);
    return self();
  }

 private:
  Self* self() { return static_cast<Self*>(this); }
};
