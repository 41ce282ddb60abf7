#include "ui/LevelCompletePopup.h"

#include "core/DefaultGameEventSystemManager.h"
#include "core/SuccessPopupClosedEvent.h"
#include "platform/base/TextFormat.h"
#include "ui/LevelNumber.h"

void LevelCompletePopup::Open() {
  IPopUp::Open();
  if (text) text->SetText(platform::FormatText(TEXT_FORMAT, {std::to_string(DisplayedLevelNumber())}));
  if (nextLevelButton) nextLevelButton->onClick.Subscribe(platform::Bind<&LevelCompletePopup::OnClickNext>(this));
}

void LevelCompletePopup::OnClickNext() {
  nextLevelButton->SetInteractable(false);  // a second press does nothing
  Close();
  if (auto* manager = DefaultGameEventSystemManager::Instance()) {
    manager->GameEventSystem().Dispatch(EventSystem::SuccessPopupClosedEvent{});
  }
}
