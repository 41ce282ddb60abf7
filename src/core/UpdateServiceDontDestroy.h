#pragma once
// UpdateServiceDontDestroy: an UpdateService whose object survives scene loads. It has an
// Instance() of its own and leaves UpdateService::Instance() alone.

#include "core/UpdateService.h"

class UpdateServiceDontDestroy : public UpdateService {
 public:
  static UpdateServiceDontDestroy* Instance();

  // Becomes Instance() and moves its object's root into the persistent scene.
  void Awake() override;
};
