#include "core/UpdateServiceDontDestroy.h"

#include "platform/Objects.h"
#include "platform/Ref.h"

namespace {
platform::Ref<UpdateServiceDontDestroy> instance;
}  // namespace

UpdateServiceDontDestroy* UpdateServiceDontDestroy::Instance() { return instance.Get(); }

void UpdateServiceDontDestroy::Awake() {
  instance = this;
  platform::DontDestroyOnLoad(gameObject());
}
