#pragma once
// GameplayManager: runs one level inside a level scene.
//
// Created before every other component of the scene (execution order -1), it makes the
// level's hub (GameplayEvents) and DamageManager, publishes itself as instance(), binds
// WinGame to the figure's death and LoseGame to the goal, and shows one of the scene's
// layouts: the stored level number (DefaultUserManager) modulo the number of layouts.
//
// The first outcome of a level stands. WinGame and LoseGame open their popup (through
// UIService) and raise OnGameOver only for the first outcome; later deaths and goal
// contacts (the ragdoll tumbling on into hazards or the goal) still reach the hub's events
// but open nothing and raise nothing. The cheat keys of InputCheats open their popup and
// raise OnGameOver whatever came before.
//
// Trace: `level_started` (scene, layout, layouts, label) when it is created; `game_over`
// (outcome win or lose) each time OnGameOver is raised.

#include <string>
#include <vector>

#include "gameplay/Player.h"
#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/Ref.h"

class IPopUp;

class GameplayManager : public platform::Component {
 public:
  static constexpr const char* LEVEL_LABEL_FORMAT = "LEVEL {0}";

  // The manager of the current level; null before the first level or once it is gone.
  static GameplayManager* instance();

  platform::Ref<Player> player;                             // the figure, set in the scene
  std::vector<platform::Ref<platform::GameObject>> levels;  // the layouts; one is active in play
  platform::Event<> OnGameOver;                             // raised at the level's outcome
  platform::Prefab win;                                     // the success popup template
  platform::Prefab lose;                                    // the failure popup template

  void WinGame();
  void LoseGame();

  // Whether the level has had its outcome, and which ("win", "lose", or "" before).
  bool IsGameOver() const { return !outcome_.empty(); }
  const std::string& outcome() const { return outcome_; }
  // The layout shown (stored level mod layouts); -1 with no layouts.
  int layoutIndex() const { return layoutIndex_; }
  // The number the HUD shows: the layout's index + 1, or the stored level + 1 when the scene
  // has no layouts; and the label made of it, "LEVEL 2".
  int DisplayedLevelNumber() const;
  std::string LevelLabel() const;

  int ExecutionOrder() const override { return -1; }
  void Awake() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<GameplayManager>& type) {
    type.Required("player", &GameplayManager::player)
        .Field("levels", &GameplayManager::levels)
        .Field("win", &GameplayManager::win)
        .Field("lose", &GameplayManager::lose)
        .Invokable<&GameplayManager::WinGame>("WinGame")
        .Invokable<&GameplayManager::LoseGame>("LoseGame");
  }

 private:
  friend class InputCheats;

  void InitLevel(int levelIndex);
  void OpenSuccessPopup();
  void OpenFailedPopup();
  void OpenOnUi(const platform::Prefab& popupTemplate);
  // Every end-of-level popup, opened here or by name (GameManager.OpenSuccessPopup), is
  // handed the run's hits and combos as it opens.
  void OnPopupOpened(IPopUp& popup);
  // Records the outcome (the first one stands), writes `game_over` and raises OnGameOver.
  void GameOver(const char* result);

  std::string outcome_;
  int storedLevel_ = 0;
  int layoutIndex_ = -1;
};
