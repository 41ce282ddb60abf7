/*
 * Keeps the persistent service in a separate Ref; Awake does not call the base version, which
 * would replace UpdateService::Instance().
 */
#include "core/UpdateServiceDontDestroy.h"

#include "platform/objects/Objects.h"
#include "platform/objects/Ref.h"

namespace {
platform::Ref<UpdateServiceDontDestroy> instance;
}  // namespace

UpdateServiceDontDestroy* UpdateServiceDontDestroy::Instance() { return instance.Get(); }

void UpdateServiceDontDestroy::Awake() {
  instance = this;
  platform::DontDestroyOnLoad(gameObject());
}
