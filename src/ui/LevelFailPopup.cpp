/*
 * Puts the displayed level number into the caption on opening; a click on the button closes the
 * popup, then dispatches FailedPopupClosedEvent.
 */
#include "ui/LevelFailPopup.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/FailedPopupClosedEvent.h"
#include "platform/base/TextFormat.h"
#include "ui/LevelNumber.h"

void LevelFailPopup::Open() {
  IPopUp::Open();
  if (text) text->SetText(platform::FormatText(TEXT_FORMAT, {std::to_string(DisplayedLevelNumber())}));
  if (retryButton) retryButton->onClick.Subscribe(platform::Bind<&LevelFailPopup::OnClickNext>(this));
}

void LevelFailPopup::OnClickNext() {
  // Disabled before closing, so a second click cannot dispatch the event again.
  retryButton->SetInteractable(false);
  Close();
  if (auto* manager = DefaultGameEventSystemManager::Instance()) {
    manager->GameEventSystem().Dispatch(EventSystem::FailedPopupClosedEvent{});
  }
}
