#include "flow/StartPrefabInstantiateStrategy.h"

#include "platform/NotImplementedError.h"

void StartPrefabInstantiateStrategy::Load() { throw platform::NotImplementedError(); }
