/*
 * Enabling a Volume registers it and disabling removes it, so Active chooses among enabled ones
 * only.
 */
#include "platform/graphics/Volume.h"

#include "platform/objects/EnabledComponents.h"

namespace platform {

void Volume::OnEnable() { EnabledComponents<Volume>::Add(*this); }
void Volume::OnDisable() { EnabledComponents<Volume>::Remove(*this); }

Volume* Volume::Active() { return EnabledComponents<Volume>::First(); }

}  // namespace platform
