/*
 * Loads through the shared FinishNumber and returns the DebugInt itself for chaining.
 */
#include "debugmenu/DebugInt.h"

DebugInt* DebugInt::Finish() {
  FinishNumber();
  return this;
}
