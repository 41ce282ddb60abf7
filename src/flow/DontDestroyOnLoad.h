#pragma once
// DontDestroyOnLoad: marks its own scene object to persist across scene loads when it is
// created. The flow's long-lived components sit on objects that carry it.

#include "platform/objects/Component.h"

class DontDestroyOnLoad : public platform::Component {
 public:
  void Awake() override;
};
