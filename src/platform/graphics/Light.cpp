/*
 * Enters a Light in the shared registry while it is enabled; Active reads the first entry.
 */
#include "platform/graphics/Light.h"

#include "platform/objects/EnabledComponents.h"

namespace platform {

void Light::OnEnable() { EnabledComponents<Light>::Add(*this); }
void Light::OnDisable() { EnabledComponents<Light>::Remove(*this); }

Light* Light::Active() { return EnabledComponents<Light>::First(); }

}  // namespace platform
