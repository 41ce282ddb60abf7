/*
 * Polls three keys and feeds them into the level's ordinary damage, popup and game-over calls, so
 * listeners react as they would in play. The key test comes before the scene searches, which keeps
 * idle frames cheap.
 */
#include "gameplay/InputCheats.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "gameplay/TitleScreen.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyCode.h"

// A scene without a TitleScreen counts as in play.
bool InputCheats::LevelInPlay() {
  const TitleScreen* title = platform::FindObjectOfType<TitleScreen>();
  return !(title && title->showing());
}

void InputCheats::Update() {
  using platform::Input;
  using platform::KeyCode;
  const bool k = Input::GetKeyDown(KeyCode::K);
  const bool f1 = Input::GetKeyDown(KeyCode::F1);
  const bool f2 = Input::GetKeyDown(KeyCode::F2);
  // The scene is searched only in a frame in which a key went down.
  if (!(k || f1 || f2) || !LevelInPlay()) return;
  if (k) {
    Player* player = platform::FindObjectOfType<Player>();
    // Goes through TakeDamage instead of setting the health, so OnTakeDamage and OnDead are
    // raised. A maximum above KILL_DAMAGE could survive it.
    if (HealPoints* health = player ? player->HealPoints.Get() : nullptr) health->TakeDamage(KILL_DAMAGE);
  }
  if (f1) {
    if (GameplayManager* manager = GameplayManager::instance()) {
      manager->OpenSuccessPopup();
      manager->GameOver("win");
    }
  }
  if (f2) {
    if (GameplayManager* manager = GameplayManager::instance()) {
      manager->OpenFailedPopup();
      manager->GameOver("lose");
    }
  }
}
