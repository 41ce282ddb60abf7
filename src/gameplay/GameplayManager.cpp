/*
 * Sets up a level, picks its layout and turns the figure's death or arrival at the goal into one
 * outcome. Awake makes the hub before subscribing to it. WinGame and LoseGame then pass through
 * the IsGameOver guard, open a popup and end in GameOver, while OnPopupOpened fills end-of-level
 * popups from the DamageManager's counters.
 */
#include "gameplay/GameplayManager.h"

#include "flow/DefaultUserManager.h"
#include "gameplay/DamageManager.h"
#include "gameplay/GameplayEvents.h"
#include "gameplay/Player.h"
#include "platform/base/TextFormat.h"
#include "platform/objects/Scene.h"
#include "platform/runtime/Trace.h"
#include "ui/UIService.h"

namespace {
platform::Ref<GameplayManager> current;
}  // namespace

GameplayManager* GameplayManager::instance() { return current.Get(); }

void GameplayManager::Awake() {
  GameplayEvents& events = GameplayEvents::Create();
  DamageManager::Create(player.Get());
  current = this;
  events.OnPlayerReachesGoal.Subscribe(platform::Bind<&GameplayManager::LoseGame>(this));
  events.OnPlayerDead.Subscribe(platform::Bind<&GameplayManager::WinGame>(this));

  const DefaultUserManager* users = DefaultUserManager::Instance();
  // Without a user manager or its data the level counts as 0, which shows the first layout.
  storedLevel_ = users && users->UserData() ? users->UserData()->CurrentLevel() : 0;
  // With 3 layouts, stored level 7 gives index 1. With none the division is skipped and the index
  // is -1.
  const int count = static_cast<int>(levels.size());
  // The stored level is never negative; the remainder is kept in range all the same.
  layoutIndex_ = count > 0 ? ((storedLevel_ % count) + count) % count : -1;
  InitLevel(layoutIndex_);
  if (UIService* ui = UIService::Instance())
    ui->OnPopupOpened.Subscribe(platform::Bind<&GameplayManager::OnPopupOpened>(this));

  const platform::Scene* scene = gameObject()->scene();
  platform::TraceEvent("level_started")
      .String("scene", scene ? scene->name() : std::string())
      .Int("layout", layoutIndex_)
      .Int("layouts", count)
      .String("label", LevelLabel());
}

int GameplayManager::DisplayedLevelNumber() const {
  return DefaultUserData::ShownNumber(layoutIndex_ >= 0 ? layoutIndex_ : storedLevel_);
}

std::string GameplayManager::LevelLabel() const {
  return platform::FormatText(LEVEL_LABEL_FORMAT, {std::to_string(DisplayedLevelNumber())});
}

void GameplayManager::InitLevel(int levelIndex) {
  for (std::size_t i = 0; i < levels.size(); ++i) {
    // Layouts other than the chosen one are switched off as well, whatever state the scene left
    // them in; empty references are skipped.
    if (platform::GameObject* layout = levels[i].Get()) layout->SetActive(static_cast<int>(i) == levelIndex);
  }
}

void GameplayManager::WinGame() {
  if (IsGameOver()) return;
  // The popup opens before GameOver records the outcome, so code running inside OpenPopup still
  // sees IsGameOver() as false.
  OpenSuccessPopup();
  GameOver("win");
}

void GameplayManager::LoseGame() {
  if (IsGameOver()) return;
  OpenFailedPopup();
  GameOver("lose");
}

// The hub's subscriptions go when the hub is replaced, but this one sits on UIService, which this
// class does not recreate, so it has to be withdrawn here.
void GameplayManager::OnDestroy() {
  if (UIService* ui = UIService::Instance()) {
    ui->OnPopupOpened.Unsubscribe(platform::Bind<&GameplayManager::OnPopupOpened>(this));
  }
}

void GameplayManager::OpenSuccessPopup() { OpenOnUi(win); }

void GameplayManager::OpenFailedPopup() { OpenOnUi(lose); }

void GameplayManager::OpenOnUi(const platform::Prefab& popupTemplate) {
  if (UIService* ui = UIService::Instance()) ui->OpenPopup(popupTemplate, false);
}

void GameplayManager::OnPopupOpened(IPopUp& popup) {
  const DamageManager* damage = DamageManager::instance();
  // Popups that do not end the level get no summary.
  if (popup.EndsLevel() && damage) {
    popup.ShowRunSummary({damage->hitCount(), damage->comboCount(), damage->biggestHit()});
  }
}

void GameplayManager::GameOver(const char* result) {
  // A second call keeps the first outcome but still traces its own result and raises OnGameOver:
  // after "win", a "lose" call leaves outcome() at "win".
  if (outcome_.empty()) outcome_ = result;
  platform::TraceEvent("game_over").String("outcome", result);
  OnGameOver.Raise();
}
