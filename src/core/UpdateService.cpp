/*
 * Tracks the current service in a file-local Ref set by Awake; OnDestroy only unbinds the tools.
 */
#include "core/UpdateService.h"

#include "platform/objects/Ref.h"

namespace {
platform::Ref<UpdateService> instance;
}  // namespace

UpdateService* UpdateService::Instance() { return instance.Get(); }

void UpdateService::Awake() { instance = this; }

void UpdateService::OnDestroy() { updateServiceTools.Unbind(); }
