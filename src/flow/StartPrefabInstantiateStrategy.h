#pragma once
// StartPrefabInstantiateStrategy: a placeholder for bringing a level up from an object
// template instead of a scene. Load() is not implemented.

#include "flow/IStartStrategy.h"

class StartPrefabInstantiateStrategy : public IStartStrategy {
 public:
  // Throws NotImplementedError.
  void Load() override;
};
