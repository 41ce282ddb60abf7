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

std::string LevelCompletePopup::StatsLine(const RunSummary& run) {
  auto count = [](int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); };
  std::string line = count(run.hits, "hit", "hits");
  if (run.combos > 0) line += ", " + count(run.combos, "combo", "combos");
  if (run.hits > 0) line += ", biggest -" + platform::GeneralFloat(run.biggestHit);
  return line;
}

void LevelCompletePopup::ShowRunSummary(const RunSummary& run) {
  if (statsText) statsText->SetText(StatsLine(run));
}

void LevelCompletePopup::OnClickNext() {
  nextLevelButton->SetInteractable(false);  // a second press does nothing
  Close();
  if (auto* manager = DefaultGameEventSystemManager::Instance()) {
    manager->GameEventSystem().Dispatch(EventSystem::SuccessPopupClosedEvent{});
  }
}
