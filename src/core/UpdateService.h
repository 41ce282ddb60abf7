#pragma once
// UpdateService: the component through which game code runs actions later, repeatedly or
// every update segment. Each operation forwards to its UpdateServiceTools (see there).
//
//   UpdateService::Instance()->AddActionToUpdate(Bind<&SideWalker::UpdateFinalPosition>(this));
//   UpdateService::Instance()->CancelAction(Bind<&SideWalker::UpdateFinalPosition>(this));
//
// Awake makes this component Instance() (the last one created wins; it reads null once
// that component is destroyed). Destroying it unbinds its tools, which stops the tagged
// routines of every instance, since they share the tag. Callers reach the service through
// Instance() at every use.

#include "core/UpdateServiceTools.h"
#include "platform/objects/Component.h"

class UpdateService : public platform::Component {
 public:
  static UpdateService* Instance();

  void ExecuteActionAfterSeconds(float time, platform::Action actionToExecute) {
    updateServiceTools.ExecuteActionAfterSeconds(time, std::move(actionToExecute));
  }
  void ExecuteActionAfterFrames(int frames, platform::Action actionToExecute) {
    updateServiceTools.ExecuteActionAfterFrames(frames, std::move(actionToExecute));
  }
  void RepeatActionAfter(float time, platform::Action actionToExecute) {
    updateServiceTools.RepeatActionAfter(time, std::move(actionToExecute));
  }
  void RepeatActionUntil(platform::Callback<bool()> predicate, platform::Action actionToExecute) {
    updateServiceTools.RepeatActionUntil(std::move(predicate), std::move(actionToExecute));
  }
  void AddActionToUpdate(platform::Action actionToAdd) { updateServiceTools.AddActionToUpdate(std::move(actionToAdd)); }
  void AddActionToFixedUpdate(platform::Action actionToAdd) {
    updateServiceTools.AddActionToFixedUpdate(std::move(actionToAdd));
  }
  void AddActionToLateUpdate(platform::Action actionToAdd) {
    updateServiceTools.AddActionToLateUpdate(std::move(actionToAdd));
  }
  void PauseAction(const platform::Action& actionToPause) { updateServiceTools.PauseAction(actionToPause); }
  void ResumeAction(const platform::Action& actionToResume) { updateServiceTools.ResumeAction(actionToResume); }
  void CancelAction(const platform::Action& action) { updateServiceTools.CancelAction(action); }
  void ClearAllActions() { updateServiceTools.ClearAllActions(); }

  const UpdateServiceTools& tools() const { return updateServiceTools; }

  void Awake() override;
  void OnDestroy() override;

 protected:
  UpdateServiceTools updateServiceTools;
};
