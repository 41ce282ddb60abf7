#pragma once
// ReziDozivBase: the base of every debug menu item (a component on an item template that the
// item factory instantiates inside a page's item area).
//
// Chaining: an item is configured after it is created either by one Init call or by setters
// that each return the item, ended by Finish(). The value items have these setters under the
// same names with their own return type (DebugItemSetters; the description is also shown on the
// item's label); the versions here only store. Nothing is loaded or stored before Finish.

#include <string>

#include "platform/base/Color.h"
#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/ui/Image.h"

class ReziDozivBase : public platform::Component {
 public:
  platform::Event<> OnFinish;  // raised by Finish

  // Tints backgroundImage (nothing when the template has none).
  ReziDozivBase* SetBackgroundColor(platform::Color newColor);
  // Stores the description; the item's own version also shows it.
  ReziDozivBase* SetItemDescription(std::string valueDescription);
  // Stores the custom key part; the empty text makes the description take its place.
  ReziDozivBase* SetCustomItemPref(std::string customPrefKey);
  // Raises OnFinish. Value items override it to load their stored value first.
  virtual ReziDozivBase* Finish();

  // The authored fields every item shares; item types call it from their Describe.
  template <class T>
  static void DescribeBase(platform::TypeDescription<T>& type) {
    type.Field("backgroundImage", &ReziDozivBase::backgroundImage);
  }

 protected:
  // The custom key part, or the description when that is empty; evaluated at every use, so a
  // new description or key part moves later loads and saves to the new key.
  const std::string& PrefKey() const { return prefKey.empty() ? valueDescription : prefKey; }

  platform::Ref<platform::Image> backgroundImage;  // template reference
  std::string valueDescription;

 private:
  std::string prefKey;  // custom key part; empty when the item is created
};
