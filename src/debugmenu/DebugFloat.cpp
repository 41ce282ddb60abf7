/*
 * Finishes a float item through FinishNumber and returns it for chaining.
 */
#include "debugmenu/DebugFloat.h"

DebugFloat* DebugFloat::Finish() {
  FinishNumber();
  return this;
}
