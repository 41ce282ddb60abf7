#pragma once
// HUDManager: the level's HUD panel. Shows the level label and slides the panel out of view
// when the level ends and while the debug menu is open, and back in when the menu closes
// (also after the level has ended).
//
// Before its first frame: the label reads "LEVEL {0}" with the number of the layout being
// played (GameplayManager::LevelLabel: the stored level mod the number of layouts, + 1; the
// stored level + 1 without layouts); then it listens to OnGameOver and to the debug menu's
// OnDebugMenuOpened, from which it unsubscribes when destroyed. A HUD that starts while the menu
// is open (a level loaded under it) slides away at once, to come back as the menu closes.
//
// Sliding tweens the panel's x on the canvas (its pivot, in canvas units) over 0.3 s with the
// default ease: to w * 0.5 when shown, to -w when hidden, w being the panel's width; a new
// slide replaces the one under way, and with game time stopped (a paused game, whose tweens
// do not move) the panel is put there at once. The panel is never deactivated. It is laid out for that: full width with
// its pivot at the centre.
//
// The paused badge (optional) is shown exactly while the game is held by "Pause Game" (Play
// Tools) and the debug menu is closed, so that a stopped game never passes for a frozen one;
// checked every frame, as the switch can change from a paste or a reset as well as a tap.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Ref.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Tumblekin::Scripts {

class HUDManager : public platform::Component {
 public:
  platform::Ref<platform::Text> levelText;              // set in the scene
  platform::Ref<platform::RectTransform> hudTransform;  // the HUD panel, set in the scene
  platform::Ref<platform::GameObject> pausedBadge;      // optional: "Paused", shown only then

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static void Describe(platform::TypeDescription<HUDManager>& type) {
    type.Required("levelText", &HUDManager::levelText)
        .Required("hudTransform", &HUDManager::hudTransform)
        .Field("pausedBadge", &HUDManager::pausedBadge);
  }

 private:
  void OnDebugMenuOpened(bool isOpen);
  void OnGameOver();
  void SetActive(bool active);

  platform::Tween slide_;
};

}  // namespace Tumblekin::Scripts
