#pragma once
// DamageType: what a hit is made of. A flags enumeration: a single hit carries one member;
// the OR of two members keys a combo (DamageManager). The value 1 is not used, and the
// second member is spelt Lighting.

#include <cstdint>
#include <string>

#include "platform/data/FieldCodec.h"

enum class DamageType : std::int32_t {
  None = 0,
  Lighting = 2,  // element
  Water = 4,     // element
  Fire = 8,      // element
  Gas = 16,      // element
  Car = 32,
  Window = 64,
};

constexpr DamageType operator|(DamageType a, DamageType b) {
  return static_cast<DamageType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr DamageType operator&(DamageType a, DamageType b) {
  return static_cast<DamageType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}

// The member's name ("Fire"); a combination lists its members ("Water, Window"); a value
// with a bit that names no member is written as its number ("3").
std::string DamageTypeName(DamageType type);

template <>
struct platform::EnumNames<DamageType> {
  static constexpr bool defined = true;
  static constexpr std::pair<const char*, DamageType> values[] = {
      {"None", DamageType::None},    {"Lighting", DamageType::Lighting}, {"Water", DamageType::Water},
      {"Fire", DamageType::Fire},    {"Gas", DamageType::Gas},           {"Car", DamageType::Car},
      {"Window", DamageType::Window}};
};
