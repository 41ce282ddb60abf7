#pragma once
// DirectionalSwipePopup: a popup with no button of its own (a swipe hint).

#include "ui/IPopUp.h"

class DirectionalSwipePopup : public IPopUp {
 public:
  const char* PopupClass() const override { return "DirectionalSwipePopup"; }
};
