/*
 * Drives one panel from two events and one badge from polling. Start fills the label and
 * subscribes; from then on the game-over event, the debug menu's event and Start itself move the
 * panel through SetActive, where the latest call wins. Update touches only the badge, so the two
 * never depend on each other.
 */
#include "gameplay/HUDManager.h"

#include <string>

#include "debugmenu/DebugMenu.h"
#include "flow/DefaultUserManager.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/PlayToolsDebugMenu.h"
#include "gameplay/Player.h"
#include "platform/base/TextFormat.h"
#include "platform/runtime/Time.h"
#include "platform/tweens/Tweens.h"

using platform::Bind;

namespace Tumblekin::Scripts {

void HUDManager::Start() {
  GameplayManager* manager = GameplayManager::instance();
  if (levelText) {
    if (manager) {
      levelText->SetText(manager->LevelLabel());
    } else {
      const DefaultUserManager* users = DefaultUserManager::Instance();
      // Without user data the stored level counts as 0, so the label shows 1.
      const int stored = users && users->UserData() ? users->UserData()->CurrentLevel() : 0;
      levelText->SetText(platform::FormatText(GameplayManager::LEVEL_LABEL_FORMAT, {std::to_string(stored + 1)}));
    }
  }
  if (manager) manager->OnGameOver.Subscribe(Bind<&HUDManager::OnGameOver>(this));
  if (DebugMenu* menu = DebugMenu::Instance()) {
    menu->OnDebugMenuOpened.Subscribe(Bind<&HUDManager::OnDebugMenuOpened>(this));
    // A level loaded under the open menu starts with its HUD away, to slide in as it closes.
    if (menu->Open()) SetActive(false);
  }
}

void HUDManager::Update() {
  platform::GameObject* badge = pausedBadge.Get();
  if (!badge) return;
  const PlayToolsDebugMenu* tools = PlayToolsDebugMenu::Instance();
  const DebugMenu* menu = DebugMenu::Instance();
  const bool paused = tools && tools->Stopped() && !(menu && menu->Open());
  // Compared first, so the badge is switched only when its state changes.
  if (badge->activeSelf() != paused) badge->SetActive(paused);
}

void HUDManager::OnDestroy() {
  if (DebugMenu* menu = DebugMenu::Instance()) {
    menu->OnDebugMenuOpened.Unsubscribe(Bind<&HUDManager::OnDebugMenuOpened>(this));
  }
}

void HUDManager::OnDebugMenuOpened(bool isOpen) { SetActive(!isOpen); }

void HUDManager::OnGameOver() { SetActive(false); }

void HUDManager::SetActive(bool active) {
  platform::RectTransform* panel = hudTransform.Get();
  if (!panel) return;
  // The panel's pivot is at its centre: at width 1080, x = 540 fills the canvas from its left
  // edge, and x = -1080 spans -1620 to -540, wholly out of view.
  const float w = panel->rect().width;
  const float x = active ? w * 0.5f : -w;
  // Killed before either branch: a slide left over from before a pause would otherwise move the
  // panel again once time resumes.
  slide_.Kill();
  if (platform::Time::timeScale() <= 0.0f) {
    panel->SetCanvasPosition({x, panel->canvasPosition().y});
    return;
  }
  slide_ = platform::Tweens::To(
      panel, [panel] { return panel->canvasPosition().x; },
      [panel](float to) {
        panel->SetCanvasPosition({to, panel->canvasPosition().y});
      },
      x, 0.3f);
}

}  // namespace Tumblekin::Scripts
