#pragma once
// Recorder: a component that writes "<object>.<callback>" into a shared list for every
// lifecycle callback, so a test can compare the sequence with an expected list.

#include <functional>
#include <string>
#include <vector>

#include "platform/objects/Component.h"
#include "platform/objects/GameObject.h"

namespace testing_support {

using CallLog = std::vector<std::string>;

class Recorder : public platform::Component {
 public:
  explicit Recorder(CallLog* log, int order = 0, std::string tag = {})
      : log_(log), order_(order), tag_(std::move(tag)) {}

  // Runs inside Update, once, for tests that change the world mid-frame.
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onAwake;

  int ExecutionOrder() const override { return order_; }
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) {
      auto once = std::move(onUpdate);
      onUpdate = nullptr;
      once(*this);
    }
  }
  void FixedUpdate() override { ++fixedUpdates; }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int fixedUpdates = 0;

 private:
  void Note(const char* what) { log_->push_back((tag_.empty() ? gameObject()->name() : tag_) + "." + what); }

  CallLog* log_;
  int order_;
  std::string tag_;
};

}  // namespace testing_support
