#pragma once
// GameManager: the flow controller of the whole run.
//
// When created it sets the target frame rate to 60; before its first frame it subscribes
// to the bus's flow events and loads the current level's scene at once, without a fade.
// After every level: a success advances the stored level by one and reloads, a failure
// reloads the same level; a reload fades the mask in, loads the level's scene, and fades
// the mask out when the scene is ready. Level loads are delegated to a start strategy,
// replaced at every load.
//
// A reload requested while another fade-in or load runs is not merged with it (the
// end-of-level popups prevent it by disabling their button). If a load is replaced before
// it completes, the replaced strategy goes with its completion callback: only the newest
// load uncovers the screen.

#include <memory>

#include "flow/IStartStrategy.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class GameManager : public platform::Component {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  static GameManager* Instance();

  void OpenSuccessPopup();
  void OpenFailedPopup();

  void Awake() override;
  void Start() override;

  static void Describe(platform::TypeDescription<GameManager>& type) {
    type.Invokable<&GameManager::OpenSuccessPopup>("OpenSuccessPopup")
        .Invokable<&GameManager::OpenFailedPopup>("OpenFailedPopup");
  }

 private:
  void Bind();
  void SuccessPopupClosedEventHandler();
  void FailedPopupClosedEventHandler();
  void ForceReloadLevelEventHandler();
  void FadeInAndLoadLevel();
  void LoadCurrentLevel();
  void OnSceneLoadingFinished();

  std::unique_ptr<IStartStrategy> startStrategy;
};
