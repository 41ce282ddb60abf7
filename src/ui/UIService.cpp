/*
 * Keeps the open popups on a stack whose back is the current one, and runs screen fades as
 * routines. Opening a popup deactivates the current one, pushes the new one and listens for its
 * OnClose; that handler pops the stack and activates the popup uncovered. The stack exists only
 * once Awake has accepted this instance, and until then opening returns null. Each fade reports
 * its end through its own event.
 */
#include "ui/UIService.h"

#include "platform/base/Log.h"
#include "platform/base/Math.h"
#include "platform/data/Prefabs.h"
#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/objects/Transform.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/Trace.h"

namespace {
platform::Ref<UIService> instance;
}  // namespace

UIService* UIService::Instance() { return instance.Get(); }

void UIService::Awake() {
  // A duplicate returns before its stack is made, so its popup methods do nothing in the time
  // until it is destroyed.
  if (instance && instance.Get() != this) {
    platform::Destroy(gameObject());
    return;
  }
  allPopupsActive.emplace();
  instance = this;
  MakeCurrent(this, this);
  platform::DontDestroyOnLoad(gameObject());
}

IPopUp* UIService::CurrentActivePopup() const {
  if (!allPopupsActive || allPopupsActive->empty()) return nullptr;
  return allPopupsActive->back().Get();
}

bool UIService::ArePopupsOpen() const { return CurrentActivePopup() != nullptr; }

IPopUp* UIService::OpenPopup(const std::string& popUpName, bool closeOthers) {
  const auto popupTemplate = platform::Resources::Load(POPUP_RESOURCE_PATH + popUpName);
  if (!popupTemplate) return nullptr;  // the resource loader logged which one
  return OpenPopup(*popupTemplate, closeOthers);
}

IPopUp* UIService::OpenPopup(const platform::Prefab& popupTemplate, bool closeOthers) {
  if (!allPopupsActive) return nullptr;  // a duplicate service that is going away
  // This empties the stack before the transition check, so a popup in transition blocks the new
  // one only when the others are to stay open.
  if (closeOthers) CloseAllPopups();
  IPopUp* current = CurrentActivePopup();
  if (current && current->IsOnTransition()) return nullptr;
  if (current) current->Deactivate();

  platform::GameObject* made = platform::Instantiate(popupTemplate, transform());
  IPopUp* popup = made ? made->GetComponent<IPopUp>() : nullptr;
  if (!popup) {
    if (made) {
      platform::Log::Error("popup template '{}' has no popup component", popupTemplate.name());
      platform::DestroyImmediate(made);
    }
    return nullptr;
  }
  // Pushed before Open and the event below, so code they run already finds this popup as the
  // current one.
  allPopupsActive->emplace_back(popup);
  popup->Open();
  popup->OnClose.Subscribe(platform::Bind<&UIService::OnPopupClose>(this));
  OnPopupOpened.Raise(*popup);
  platform::TraceEvent("popup_opened").String("class", popup->PopupClass()).String("text", popup->PopupText());
  return popup;
}

void UIService::OnPopupClose(IPopUp& popUp) {
  if (allPopupsActive && !allPopupsActive->empty()) allPopupsActive->pop_back();  // the top, whoever closed
  popUp.OnClose.Unsubscribe(platform::Bind<&UIService::OnPopupClose>(this));
  // Undoes the Deactivate that OpenPopup gave this popup when it was covered.
  if (IPopUp* top = CurrentActivePopup()) top->Activate();
}

void UIService::CloseAllPopups() {
  if (!allPopupsActive) return;
  while (!allPopupsActive->empty()) {
    platform::Ref<IPopUp> popup = allPopupsActive->back();
    // Popped before Close, so the loop advances whatever Close does, and a popup that is already
    // gone is simply skipped.
    allPopupsActive->pop_back();
    if (!popup) continue;
    // Were OnPopupClose still subscribed, it would pop a second entry and activate a popup that is
    // about to be closed too.
    popup->OnClose.Unsubscribe(platform::Bind<&UIService::OnPopupClose>(this));
    popup->Close();
  }
}

void UIService::InstaCloseCurrentPopup() {
  if (!allPopupsActive || allPopupsActive->empty()) return;
  platform::Ref<IPopUp> popup = allPopupsActive->back();
  allPopupsActive->pop_back();
  if (!popup) return;
  popup->OnClose.Unsubscribe(platform::Bind<&UIService::OnPopupClose>(this));
  popup->InstaClose();
}

void UIService::PlayUIConfetti() {
  if (confetti) confetti->Play();
}

void UIService::StopPlayingUIConfetti() {
  if (confetti) confetti->Stop();
}

void UIService::OnApplicationPause(bool paused) {
  if (!paused) return;
  IPopUp* current = CurrentActivePopup();
  // Finishes a transition caught by the pause, so it is not left half done; OpenPopup refuses new
  // popups while one is running.
  if (current && current->IsOnTransition()) current->ForceTransition();
}

void UIService::StartFadeIn() {
  if (fadeMask) fadeMask->transform()->SetAsLastSibling();
  StartRoutine(FadeIn());
}

void UIService::StartFadeOut() {
  if (fadeMask) fadeMask->transform()->SetAsLastSibling();
  StartRoutine(FadeOut());
}

// The share of the fade that one frame covers: a frame of 0.125 s with a fadeTime of 0.5 gives
// 0.25, so FadeIn shows alpha 0, 0.25, 0.5 and 0.75, then sets 1.
float UIService::FadeStep() const {
  // A fade time of zero or less (bad data) fades in one frame instead of never ending.
  return fadeTime > 0.0f ? platform::Time::deltaTime() / fadeTime : 1.0f;
}

void UIService::SetMaskAlpha(float alpha) {
  if (fadeMask) fadeMask->color.a = alpha;
}

platform::Routine UIService::FadeIn() {
  if (fadeMask) fadeMask->gameObject()->SetActive(true);
  SetMaskAlpha(0.0f);
  float t = 0.0f;
  // The test comes last so that the start value is shown for one frame even when a single step
  // covers the whole fade.
  do {
    SetMaskAlpha(platform::Mathf::Clamp01(t));
    co_await platform::WaitForEndOfFrame();
    t += FadeStep();
  } while (t < 1.0f);
  // The loop leaves as soon as t reaches or passes 1, without showing that value, so the end value
  // is set here.
  SetMaskAlpha(1.0f);
  platform::TraceEvent("fade_in_completed");
  OnFadeInCompleted.Raise();
}

platform::Routine UIService::FadeOut() {
  if (fadeMask) fadeMask->gameObject()->SetActive(true);
  SetMaskAlpha(1.0f);
  float t = 0.0f;
  do {
    SetMaskAlpha(1.0f - platform::Mathf::Clamp01(t));
    co_await platform::WaitForEndOfFrame();
    t += FadeStep();
  } while (t < 1.0f);
  SetMaskAlpha(0.0f);
  // Switched off before the event is raised, so listeners find the mask already gone; both fades
  // switch it on again.
  if (fadeMask) fadeMask->gameObject()->SetActive(false);
  platform::TraceEvent("fade_out_completed");
  OnFadeOutCompleted.Raise();
}
