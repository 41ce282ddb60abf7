#pragma once
// IPopUp: the base component of every popup (a component class, despite its name).
//
// A popup is made from a template by the UI service, as a child of the service's object,
// and destroys its own object. It runs timed transitions: opening (0.7 s) -> shown ->
// closing (0.7 s) -> destroyed. The opening animation is the animator's entry state; the
// closing one is started by the trigger "DoTransitionOut". Its object must carry an
// Animator, fetched when the popup is created.
//
// A closing popup lets taps through to what lies under it.
// OnClose is raised when the popup starts closing (the UI service takes it off its stack
// then); OnDestroyed when the popup has destroyed its object (once). Destruction is
// deferred to the end of the frame, so the popup's own routine and callers up the stack
// never run on a destroyed object.

#include <string>

#include "platform/animation/Animator.h"
#include "platform/base/Event.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"
#include "platform/routines/Routine.h"
#include "ui/RunSummary.h"

class IPopUp : public platform::Component {
 public:
  static constexpr float TRANSITION_SECONDS = 0.7f;
  static constexpr const char* TRANSITION_OUT_TRIGGER = "DoTransitionOut";

  // True while an open or close transition runs; set only by the popup.
  bool IsOnTransition() const { return isOnTransition_; }

  platform::Event<IPopUp&> OnClose;
  platform::Event<IPopUp&> OnDestroyed;

  virtual void Open();
  virtual void Close();
  virtual void Activate() {}
  virtual void Deactivate() {}

  // Removes the popup at once, without animation; raises OnDestroyed but not OnClose.
  void InstaClose();
  // Ends the running transition at once; a closing popup is destroyed.
  void ForceTransition();

  // Whether it is an end-of-level popup (a win or a loss), however it was opened.
  virtual bool EndsLevel() const { return false; }
  // The run that ended, for popups that show it; called by the level as an end-of-level
  // popup opens.
  virtual void ShowRunSummary(const RunSummary&) {}

  // For traces and tools: the popup's class name and the text it shows ("" if none).
  virtual const char* PopupClass() const { return "IPopUp"; }
  virtual std::string PopupText() const { return {}; }

  void Awake() override;

 protected:
  platform::Ref<platform::Animator> anim;
  bool isClosing = false;

 private:
  platform::Routine WaitForAnimationEnds(bool close);
  void DestroySelf();

  bool isOnTransition_ = false;
  bool destroyed_ = false;
};
