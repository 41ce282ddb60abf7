#pragma once
// AutoTurnOff: switches its object off `time` seconds after each activation. Nothing
// cancels a switch-off: one scheduled by an earlier activation still fires after the object
// was switched off and on again.

#include "platform/data/TypeDescription.h"
#include "platform/objects/Component.h"

class AutoTurnOff : public platform::Component {
 public:
  float time = 2.0f;  // seconds from becoming active to switching off

  void OnEnable() override;

  static void Describe(platform::TypeDescription<AutoTurnOff>& type) { type.Field("time", &AutoTurnOff::time); }

 private:
  void TurnOff();
};
