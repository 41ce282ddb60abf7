#include "gameplay/InputCheats.h"

#include "gameplay/GameplayManager.h"
#include "gameplay/HealPoints.h"
#include "gameplay/Player.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Input.h"
#include "platform/runtime/KeyCode.h"

void InputCheats::Update() {
  using platform::Input;
  using platform::KeyCode;
  if (Input::GetKeyDown(KeyCode::K)) {
    Player* player = platform::FindObjectOfType<Player>();
    if (HealPoints* health = player ? player->HealPoints.Get() : nullptr) health->TakeDamage(KILL_DAMAGE);
  }
  if (Input::GetKeyDown(KeyCode::F1)) {
    if (GameplayManager* manager = GameplayManager::instance()) {
      manager->OpenSuccessPopup();
      manager->GameOver("win");
    }
  }
  if (Input::GetKeyDown(KeyCode::F2)) {
    if (GameplayManager* manager = GameplayManager::instance()) {
      manager->OpenFailedPopup();
      manager->GameOver("lose");
    }
  }
}
