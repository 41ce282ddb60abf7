#pragma once
// UIService: the persistent UI root. Keeps the stack of open popups, opens popups from
// templates (given, or loaded by name from "Popups/Prefabs/"), fades the screen to and from
// a full-screen mask between levels, plays a UI confetti effect, and holds the switch that
// tells the virtual joystick whether to show itself.
//
// The first UIService created serves the whole run (it marks its object persistent); a
// later one destroys its own object. Popups are made as children of this object; before
// every fade the mask moves to the last place among its siblings, so it covers them.
// Fades run on the frame clock (scaled game time): one frame at the start value, then one
// step of frameTime / fadeTime per frame, always ending on exactly 0 or 1.

#include <optional>
#include <string>
#include <vector>

#include "flow/IGameFlowScreen.h"
#include "platform/base/Event.h"
#include "platform/data/TypeDescription.h"
#include "platform/graphics/ParticleSystem.h"
#include "platform/objects/Component.h"
#include "platform/objects/Prefab.h"
#include "platform/objects/Ref.h"
#include "platform/routines/Routine.h"
#include "platform/ui/RawImage.h"
#include "ui/IPopUp.h"

class UIService : public platform::Component, public IGameFlowScreen {
 public:
  static constexpr const char* POPUP_RESOURCE_PATH = "Popups/Prefabs/";

  platform::Event<> OnFadeOutCompleted;
  // Raised once a popup has opened (after its Open, before popup_opened is traced), whoever
  // asked for it: the level hands an end-of-level popup the run's summary from here.
  platform::Event<IPopUp&> OnPopupOpened;
  platform::Event<> OnFadeInCompleted;
  platform::Ref<platform::RawImage> fadeMask;  // only its alpha is animated
  float fadeTime = 0.5f;                       // seconds of one fade
  platform::Ref<platform::ParticleSystem> confetti;

  static UIService* Instance();

  bool JoystickEnabled() const { return joystickEnabled; }
  // The top of the stack, or null when it is empty (or its popup is gone).
  IPopUp* CurrentActivePopup() const;
  bool ArePopupsOpen() const;
  std::size_t popupCount() const { return allPopupsActive ? allPopupsActive->size() : 0; }

  // Null when refused (the current popup is in a transition) or when the template does not
  // make a popup.
  IPopUp* OpenPopup(const std::string& popUpName, bool closeOthers);
  IPopUp* OpenPopup(const platform::Prefab& popupTemplate, bool closeOthers);
  void CloseAllPopups();
  void InstaCloseCurrentPopup();
  void PlayUIConfetti();
  void StopPlayingUIConfetti();
  void StartFadeIn() override;
  void StartFadeOut() override;
  // The game flow's view of this service (IGameFlowScreen).
  void OpenPopupNamed(const std::string& popUpName, bool closeOthers) override { OpenPopup(popUpName, closeOthers); }
  platform::Event<>& FadeInCompleted() override { return OnFadeInCompleted; }

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  static void Describe(platform::TypeDescription<UIService>& type) {
    type.Required("fadeMask", &UIService::fadeMask)
        .Field("fadeTime", &UIService::fadeTime)
        .Required("confetti", &UIService::confetti)
        .Field("joystickEnabled", &UIService::joystickEnabled);
  }

 private:
  void OnPopupClose(IPopUp& popUp);
  void SetMaskAlpha(float alpha);
  float FadeStep() const;
  platform::Routine FadeIn();
  platform::Routine FadeOut();

  bool joystickEnabled = false;
  std::optional<std::vector<platform::Ref<IPopUp>>> allPopupsActive;  // made when the service is created
};
