#pragma once
// TapToStartPopup: a full-screen button that closes the popup; it announces nothing.

#include "platform/data/TypeDescription.h"
#include "platform/ui/Button.h"
#include "ui/IPopUp.h"

class TapToStartPopup : public IPopUp {
 public:
  platform::Ref<platform::Button> tapAnywhereButton;

  void Open() override;
  const char* PopupClass() const override { return "TapToStartPopup"; }

  static void Describe(platform::TypeDescription<TapToStartPopup>& type) {
    type.Required("tapAnywhereButton", &TapToStartPopup::tapAnywhereButton);
  }

 private:
  void OnClickNext();
};
