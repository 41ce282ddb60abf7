#pragma once
// StoredValue: one value of the settings store, typed as it was set.

#include <cstdint>
#include <string>

namespace platform {

struct StoredValue {
  // Null: a NaN float, which has no stored form. Other: a kind this program never sets
  // (a blob another program wrote); every getter reads it as missing.
  enum class Type : std::uint8_t { Null, Int, Float, Text, Other };
  Type type = Type::Null;
  std::int64_t integer = 0;
  double real = 0.0;
  std::string text;
};

}  // namespace platform
