/*
 * Re-places the shadow from the target's position alone, so the caster's own turning never tilts
 * it.
 */
#include "gameplay/GroundShadow.h"

void GroundShadow::LateUpdate() {
  const platform::Transform* caster = target.Get();
  if (!caster) return;
  const platform::Vector3 above = caster->position();
  transform()->SetPosition({above.x, groundHeight, above.z});
  transform()->SetRotation(platform::QuaternionIdentity());
}
