/*
 * Names a flags value by walking the EnumNames table, so names come out in table order.
 */
#include "gameplay/DamageType.h"

std::string DamageTypeName(DamageType type) {
  const auto bits = static_cast<std::int32_t>(type);
  if (bits == 0) return "None";
  std::string name;
  std::int32_t known = 0;
  for (const auto& [memberName, member] : platform::EnumNames<DamageType>::values) {
    const auto m = static_cast<std::int32_t>(member);
    if (m != 0 && (bits & m) == m) {
      if (!name.empty()) name += ", ";
      name += memberName;
      known |= m;
    }
  }
  // For 3, only Lighting matches: known is 2, so "3" is returned.
  return known == bits ? name : std::to_string(bits);
}
