#pragma once
// IStartStrategy: how a level is brought up. Load() starts it; OnLoadFinished is raised
// when the level is ready.

#include "platform/base/Event.h"

class IStartStrategy {
 public:
  virtual ~IStartStrategy() = default;
  virtual void Load() = 0;
  platform::Event<> OnLoadFinished;
};
