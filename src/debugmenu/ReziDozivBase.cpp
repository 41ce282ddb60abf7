/*
 * Stores the settings that items share, each setter returning the item for chaining; the base
 * Finish only raises OnFinish, so a loading override calls it last.
 */
#include "debugmenu/ReziDozivBase.h"

ReziDozivBase* ReziDozivBase::SetBackgroundColor(platform::Color newColor) {
  if (platform::Image* image = backgroundImage.Get()) image->color = newColor;
  return this;
}

ReziDozivBase* ReziDozivBase::SetItemDescription(std::string description) {
  valueDescription = std::move(description);
  return this;
}

ReziDozivBase* ReziDozivBase::SetCustomItemPref(std::string customPrefKey) {
  prefKey = std::move(customPrefKey);
  return this;
}

ReziDozivBase* ReziDozivBase::Finish() {
  OnFinish.Raise();
  return this;
}
