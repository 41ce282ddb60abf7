/*
 * Runs two clocks from the first death: real time ends the slow motion, which would otherwise
 * stretch itself, and game time drives the camera and the confetti. Start subscribes the handlers;
 * OnPlayerDead records the starting values, Update works from them each frame, and EndSlowMotion
 * restores the time scale, called from Update or OnDisable.
 */
#include "gameplay/CollapseFeedback.h"

#include <algorithm>

#include "gameplay/GameplayEvents.h"
#include "gameplay/GameplayManager.h"
#include "gameplay/Player.h"
#include "platform/runtime/Time.h"
#include "ui/UIService.h"

using platform::Time;

void CollapseFeedback::Start() {
  if (GameplayEvents* events = GameplayEvents::instance()) {
    events->OnPlayerDead.Subscribe(platform::Bind<&CollapseFeedback::OnPlayerDead>(this));
  }
  if (GameplayManager* level = GameplayManager::instance()) {
    level->OnGameOver.Subscribe(platform::Bind<&CollapseFeedback::OnGameOver>(this));
  }
  if (UIService* ui = UIService::Instance()) {
    ui->OnPopupOpened.Subscribe(platform::Bind<&CollapseFeedback::OnPopupOpened>(this));
  }
}

void CollapseFeedback::OnDestroy() {
  if (UIService* ui = UIService::Instance()) {
    ui->OnPopupOpened.Unsubscribe(platform::Bind<&CollapseFeedback::OnPopupOpened>(this));
  }
}

void CollapseFeedback::OnPopupOpened(IPopUp& popup) {
  if (popup.EndsLevel()) OnGameOver();
}

void CollapseFeedback::OnGameOver() {
  for (const auto& object : hideAtGameOver) {
    if (platform::GameObject* o = object.Get()) o->SetActive(false);
  }
}

void CollapseFeedback::OnPlayerDead() {
  if (collapsing_) return;  // the body may take more hits as it tumbles: one collapse
  collapsing_ = true;
  realElapsed_ = 0.0f;
  gameElapsed_ = 0.0f;
  if (const SimpleFollowCamera* camera = followCamera.Get()) {
    fromPosition_ = camera->customPositionOffset;
    fromRotation_ = camera->customRotationOffset;
    fromFov_ = camera->customFovOffset;
  }
  // Read before the scale is changed, since EndSlowMotion puts this value back.
  scaleBefore_ = Time::timeScale();
  slowing_ = true;
  Time::SetTimeScale(scaleBefore_ * slowScale);
}

void CollapseFeedback::Update() {
  if (!collapsing_) return;
  realElapsed_ += Time::unscaledDeltaTime();
  gameElapsed_ += Time::deltaTime();

  if (slowing_) {
    if (realElapsed_ >= slowSeconds + easeBackSeconds) {
      EndSlowMotion();
    } else if (realElapsed_ >= slowSeconds) {
      // With slowScale 0.25 and a found scale of 1 this is 0.625, by default from 0.6 to 0.85 real
      // seconds after the death.
      Time::SetTimeScale(scaleBefore_ * (slowScale + 1.0f) * 0.5f);
    }
  }

  if (SimpleFollowCamera* camera = followCamera.Get()) {
    // A cameraSeconds of 0 or less skips the division and jumps to the closer view. Since
    // collapsing_ stays set, t then holds at 1 and the view is rewritten each frame.
    const float t = cameraSeconds > 0.0f ? std::min(1.0f, gameElapsed_ / cameraSeconds) : 1.0f;
    const float e = t * t * (3.0f - 2.0f * t);
    camera->customPositionOffset = e * (collapsePositionOffset - fromPosition_) + fromPosition_;
    camera->customRotationOffset = e * (collapseRotationOffset - fromRotation_) + fromRotation_;
    camera->customFovOffset = fromFov_ + (collapseFov - fromFov_) * e;
  }

  if (!confettiPlayed_ && gameElapsed_ >= confettiDelay) {
    confettiPlayed_ = true;
    for (const auto& system : confetti) {
      if (platform::ParticleSystem* p = system.Get()) p->Play();
    }
  }
}

void CollapseFeedback::EndSlowMotion() {
  // Without this guard, disabling the component with no slow motion running would write a stale
  // scaleBefore_ over the current time scale.
  if (!slowing_) return;
  slowing_ = false;
  Time::SetTimeScale(scaleBefore_);
}

void CollapseFeedback::OnDisable() { EndSlowMotion(); }
