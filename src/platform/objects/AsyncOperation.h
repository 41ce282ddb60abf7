#pragma once
// AsyncOperation: the handle of a scene load that completes in a later frame.

#include <memory>

#include "platform/base/Event.h"

namespace platform {

class AsyncOperation {
 public:
  bool isDone() const { return done_; }
  // Raised once, in the frame the load completes, after the new scene's Awake/OnEnable.
  Event<AsyncOperation&> completed;

 private:
  friend class SceneManager;
  bool done_ = false;
};

}  // namespace platform
