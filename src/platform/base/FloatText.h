#pragma once
// Float text that reads the same on every build: written from fmt's shortest round-trip
// digits, read by fast_float. The standard library's float to_chars and from_chars are
// missing from some tool chains (the browser's), and two libraries could differ in text.

#include <charconv>
#include <string>
#include <string_view>

namespace platform {

// The shortest text that reads back to the same value, in the form std::to_chars gives
// without a format: fixed ("0.15", "100") or scientific ("1e+10", "1.5e-05"), whichever is
// shorter, fixed on a tie. Finite values only; NaN is "nan" and the infinities "inf", "-inf".
std::string ShortestFloatText(float value);
std::string ShortestFloatText(double value);

// The shortest round-trip decimal digits of a finite, non-zero |value| ("15" for 0.15f) and
// the decimal exponent of the first digit (-1 for 0.15f: 1.5e-1).
void ShortestFloatDigits(float value, std::string& digits, int& exponent);

// Reads a float from the start of text as std::from_chars does (no leading '+' or spaces):
// ptr past what was read, ec invalid_argument when no number starts there, and
// result_out_of_range (value untouched) when the number overflows or underflows to zero.
std::from_chars_result ReadFloatText(std::string_view text, float& value);

}  // namespace platform
