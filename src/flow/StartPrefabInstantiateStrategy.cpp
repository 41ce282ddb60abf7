/*
 * Load only throws NotImplementedError, so it never raises OnLoadFinished.
 */
#include "flow/StartPrefabInstantiateStrategy.h"

#include "platform/base/NotImplementedError.h"

void StartPrefabInstantiateStrategy::Load() { throw platform::NotImplementedError(); }
