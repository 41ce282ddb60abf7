#include "ui/IPopUp.h"

#include "platform/objects/GameObject.h"
#include "platform/objects/Objects.h"
#include "platform/runtime/Trace.h"
#include "platform/ui/Graphic.h"

void IPopUp::Awake() { anim = GetComponent<platform::Animator>(); }

void IPopUp::Open() {
  Activate();
  StartRoutine(WaitForAnimationEnds(false));
}

void IPopUp::Close() {
  Deactivate();
  // A closing popup takes no more taps: what lies under it has them while it animates out.
  for (platform::Graphic* graphic : gameObject()->GetComponentsInChildren<platform::Graphic>()) {
    graphic->raycastTarget = false;
  }
  platform::TraceEvent("popup_closed").String("class", PopupClass()).String("text", PopupText());
  OnClose.Raise(*this);
  if (anim) anim->SetTrigger(TRANSITION_OUT_TRIGGER);
  StartRoutine(WaitForAnimationEnds(true));
}

platform::Routine IPopUp::WaitForAnimationEnds(bool close) {
  isOnTransition_ = true;
  isClosing = close;
  Deactivate();
  co_await platform::WaitForSeconds(TRANSITION_SECONDS);
  ForceTransition();
}

void IPopUp::ForceTransition() {
  isOnTransition_ = false;
  if (isClosing) DestroySelf();
}

void IPopUp::InstaClose() {
  isOnTransition_ = false;
  platform::TraceEvent("popup_closed").String("class", PopupClass()).String("text", PopupText());
  DestroySelf();
}

void IPopUp::DestroySelf() {
  if (destroyed_) return;  // a forced end and the routine's own end in one frame destroy once
  destroyed_ = true;
  platform::Destroy(gameObject());
  OnDestroyed.Raise(*this);
}
