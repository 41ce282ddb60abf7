#pragma once
// Placeholders in player-visible texts: "{0}", "{1}", ... are replaced by the arguments in
// that position; a placeholder without an argument, and any other brace, is kept as it is.

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

std::string FormatText(std::string_view format, std::initializer_list<std::string> args);

// A float in the general format: the fewest digits that read back to the same float, no
// fixed number of decimals (25 is "25", 12.5 is "12.5", -0.75 is "-0.75"), '.' as the
// decimal point; exponent form ("1E+07", "1E-05") for magnitudes of 1e7 and more or below
// 1e-4 (as the seven-digit general format of floats does). NaN and the
// infinities are "NaN", "Infinity" and "-Infinity".
std::string GeneralFloat(float value);

}  // namespace platform
