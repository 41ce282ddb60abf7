// Player-visible texts: placeholders, and floats in the general format.

#include <string>

#include <gtest/gtest.h>

#include "platform/base/TextFormat.h"

namespace {

// Pins down the text that players see, both the filling of numbered placeholders and the writing
// of floats.
TEST(TextFormat, PlaceholdersTakeTheirArgumentsAndKeepEverythingElse) {
  EXPECT_EQ(platform::FormatText("LEVEL {0}", {"3"}), "LEVEL 3");
  EXPECT_EQ(platform::FormatText("{1}-{0}", {"a", "b"}), "b-a");
  EXPECT_EQ(platform::FormatText("{1} {x} {", {"a"}), "{1} {x} {");
}

// The rows bracket the change of notation: 0.0001 and 123456.7 stay plain, while 0.00001 becomes
// 1E-05 and ten million becomes 1E+07, with a signed exponent of at least two digits.
TEST(TextFormat, FloatsInTheGeneralFormatUseTheFewestDigitsThatReadBack) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {25.0f, "25"},     {12.5f, "12.5"},    {-0.75f, "-0.75"},   {0.1f, "0.1"},           {35.0f, "35"},
      {1000.0f, "1000"}, {1.0e-5f, "1E-05"}, {0.0001f, "0.0001"}, {123456.7f, "123456.7"}, {1.0e20f, "1E+20"},
      {0.0f, "0"},       {3.0e-7f, "3E-07"}, {1.0e7f, "1E+07"},   {-2.5e-6f, "-2.5E-06"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::GeneralFloat(c.value), c.text) << c.value;
}

}  // namespace
