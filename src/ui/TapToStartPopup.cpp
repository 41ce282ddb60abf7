/*
 * Closes itself on a click, disabling the button first against a second one.
 */
#include "ui/TapToStartPopup.h"

void TapToStartPopup::Open() {
  IPopUp::Open();
  if (tapAnywhereButton) tapAnywhereButton->onClick.Subscribe(platform::Bind<&TapToStartPopup::OnClickNext>(this));
}

void TapToStartPopup::OnClickNext() {
  tapAnywhereButton->SetInteractable(false);
  Close();
}
