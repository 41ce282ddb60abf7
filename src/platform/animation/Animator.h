#pragma once
// Animator: plays an AnimatorController on its object, driven by trigger, bool and float
// parameters set by name or by StringToHash(name).
//
// Stepped at frame step 7 with scaled time while enabled and active. Parameters may be set
// at any time, also while the animator is disabled or has no controller (they are kept
// and take effect when it runs). A trigger stays set until a transition consumes it or
// ResetTrigger clears it.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"
#include "platform/objects/Ref.h"

namespace platform {

class GameObject;

class Animator : public Component {
 public:
  AnimatorControllerRef controller;  // null: parameters only, nothing moves

  // A stable id for a parameter name (32-bit FNV-1a).
  static int StringToHash(std::string_view name);

  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int id) { parameters_[id] = 1.0f; }
  void ResetTrigger(const std::string& name) { ResetTrigger(StringToHash(name)); }
  void ResetTrigger(int id) { parameters_[id] = 0.0f; }
  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int id, bool value) { parameters_[id] = value ? 1.0f : 0.0f; }
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int id) const { return Parameter(id) != 0.0f; }
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int id, float value) { parameters_[id] = value; }
  float GetFloat(const std::string& name) const { return GetFloat(StringToHash(name)); }
  float GetFloat(int id) const { return Parameter(id); }
  bool IsTriggerSet(const std::string& name) const { return GetBool(name); }

  // The state playing now ("" before the first step or without a controller).
  std::string currentState() const;
  float stateTime() const { return stateTime_; }

  // One step of dt seconds: transitions, then the tracks at the state's time.
  void Tick(float dt);

  void OnEnable() override;

  static void Describe(TypeDescription<Animator>& type) { type.Field("controller", &Animator::controller); }

 private:
  float Parameter(int id) const;
  bool Holds(const AnimatorController::Condition& condition) const;
  void Enter(int state);
  void Apply();

  std::map<int, float> parameters_;
  const AnimatorController* entered_ = nullptr;  // the controller the state belongs to
  int state_ = -1;
  float stateTime_ = 0.0f;
  float appliedTime_ = -1.0f;             // the state time last applied; -1 before the first
  std::vector<Ref<GameObject>> targets_;  // per track of the current state
};

}  // namespace platform
