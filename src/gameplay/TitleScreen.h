#pragma once
// TitleScreen: the title shown once, when the game starts, over the first level: the popup
// template `popupName` (a TapToStartPopup: the game's name, how it is won and lost, "Tap to
// play"), opened through the UI service before the first frame. While it is open the figure
// of the level underneath waits at the start line (Player::SetMovementActive(false), taken
// before the figure's first physics step); the tap that closes it sets the figure running.
//
// It sits in the start-up scene on an object that persists (DontDestroyOnLoad); one title per
// run.

#include <string>

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

class IPopUp;
class Player;

class TitleScreen : public platform::Component {
 public:
  std::string popupName = "TapToStartPopup";  // under the UI service's "Popups/Prefabs/"

  bool showing() const { return showing_; }

  // Before UpdateService, so that the hold comes before the figure's first step.
  int ExecutionOrder() const override { return -50; }
  void Start() override;
  void FixedUpdate() override { Hold(); }
  void Update() override { Hold(); }

  static void Describe(platform::TypeDescription<TitleScreen>& type) {
    type.Field("popupName", &TitleScreen::popupName);
  }

 private:
  void Hold();
  void OnTitleClosed(IPopUp& popup);

  bool showing_ = false;
  platform::Ref<IPopUp> popup_;
  platform::Ref<Player> held_;
};
