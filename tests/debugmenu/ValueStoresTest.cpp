// The debug value stores: what each keeps in the settings store and how it reads it back, the
// memory store's lifetime, and the number formats the items show.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "debugmenu/DebugNumberFormat.h"
#include "debugmenu/ReziDozivGenericMemoryDataGatherer.h"
#include "debugmenu/ReziDozivPrefsDataGatherer.h"
#include "platform/base/Color.h"
#include "platform/data/Settings.h"
#include "support/EngineTest.h"

using platform::Color;
using platform::Settings;
using testing_support::AssertionFailure;
using testing_support::EngineTest;

namespace {

// The tests save values through each store and check both what the settings hold and what the
// store reads back, including absent and unreadable entries. The memory store is checked to stay
// out of the settings and to lose its values with the object. The remaining tests need no engine
// fixture and run tables of numbers through the formatting and parsing functions, ending with
// shown text that must survive being read and shown again.
class ValueStoresTest : public EngineTest {};

TEST_F(ValueStoresTest, BoolStoreReadsOnlyTheIntegerOneAsOn) {
  ReziDozivBoolPrefsDataGatherer store;
  EXPECT_FALSE(store.HasData("k"));
  // Loading an absent key answers false, just like a stored off, so only HasData can tell the two
  // apart.
  EXPECT_FALSE(store.LoadData("k"));
  struct Case {
    int stored;
    bool reads;
  };
  // The values 2 and -1 rule out the usual reading in which anything but zero is true.
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    Settings::SetInt("k", c.stored);
    EXPECT_EQ(store.LoadData("k"), c.reads) << c.stored;
  }
  store.SaveData(true, "k");
  EXPECT_EQ(Settings::GetInt("k"), 1);
  store.SaveData(false, "k");
  EXPECT_EQ(Settings::GetInt("k"), 0);
  // The last save stored off, and the key still counts as having data.
  EXPECT_TRUE(store.HasData("k"));
}

TEST_F(ValueStoresTest, SingleTypeStoresUseTheirOwnSettingsType) {
  ReziDozivFloatPrefsDataGatherer floats;
  ReziDozivIntPrefsDataGatherer ints;
  ReziDozivLabelPrefsDataGatherer labels;
  // Nothing is stored yet, so each store answers with its type's empty value and raises no error.
  EXPECT_EQ(floats.LoadData("f"), 0.0f);
  EXPECT_EQ(ints.LoadData("i"), 0);
  EXPECT_EQ(labels.LoadData("s"), "");
  floats.SaveData(2.5f, "f");
  ints.SaveData(-7, "i");
  labels.SaveData("Hello", "s");
  // The settings are read directly first, so that a store whose saving and loading merely agreed
  // with each other would not pass.
  EXPECT_EQ(Settings::GetFloat("f"), 2.5f);
  EXPECT_EQ(Settings::GetInt("i"), -7);
  EXPECT_EQ(Settings::GetString("s"), "Hello");
  EXPECT_EQ(floats.LoadData("f"), 2.5f);
  EXPECT_EQ(ints.LoadData("i"), -7);
  EXPECT_EQ(labels.LoadData("s"), "Hello");
  EXPECT_TRUE(floats.HasData("f") && ints.HasData("i") && labels.HasData("s"));
}

TEST_F(ValueStoresTest, ColourIsOneJsonObjectOfRgbaAndReadsBack) {
  ReziDozivGenericPrefsDataGatherer<Color> store;
  // The green part, 235/255, has no short decimal form, so the text checks below skip its digits
  // and the reload covers it. The other parts are exact in binary and can be compared as text.
  store.SaveData(Color(1.0f, 235.0f / 255.0f, 0.5f, 0.25f), "Tint");
  const std::string text = Settings::GetString("Tint");
  // Searching backwards from position 0 can only match at the very start, so this checks the
  // prefix.
  EXPECT_EQ(text.rfind("{\"r\":1,\"g\":", 0), 0u) << text;
  EXPECT_NE(text.find(",\"b\":0.5,\"a\":0.25}"), std::string::npos) << text;
  EXPECT_EQ(store.LoadData("Tint"), Color(1.0f, 235.0f / 255.0f, 0.5f, 0.25f));
}

TEST_F(ValueStoresTest, UnreadableStoredColourIsLoggedAndAnsweredWithAZeroValue) {
  // The capture must exist before the load, since that is when the message is logged.
  testing_support::LogCapture log;
  Settings::SetString("Tint", "not json");
  ReziDozivGenericPrefsDataGatherer<Color> store;
  EXPECT_EQ(store.LoadData("Tint"), Color{});
  EXPECT_TRUE(log.Contains("'Tint'"));
}

TEST_F(ValueStoresTest, MemoryStoreKeepsValuesInItsMapOnly) {
  auto store = std::make_unique<ReziDozivGenericMemoryDataGatherer<float>>();
  EXPECT_FALSE(store->HasData("DebugFloatx"));
  // Unlike the settings stores, this one treats loading an absent key as a failed assertion, so
  // callers have to ask HasData first.
  EXPECT_THROW(store->LoadData("DebugFloatx"), AssertionFailure);
  store->SaveData(3.0f, "DebugFloatx");
  store->SaveData(4.0f, "DebugFloatx");
  EXPECT_EQ(store->LoadData("DebugFloatx"), 4.0f);
  // The second save replaced 3 with 4 under the same key and added no entry.
  EXPECT_EQ(store->DataMap().size(), 1u);
  EXPECT_FALSE(Settings::HasKey("DebugFloatx"));
  // A new store (as after a restart) starts empty.
  store = std::make_unique<ReziDozivGenericMemoryDataGatherer<float>>();
  EXPECT_FALSE(store->HasData("DebugFloatx"));
}

TEST(DebugNumberFormat, ShowsValuesInTheItemsFormats) {
  struct Case {
    float value;
    const char* upToTwo;
    const char* twoByTwo;
  };
  // The first format drops trailing zeros; the second keeps two decimals and pads the whole part
  // to two digits, not counting the sign, so -3.5 becomes -03.50. A value that rounds to zero
  // loses its minus sign, as -0.004 shows.
  const Case cases[] = {
      {1.257f, "1.26", "01.26"},
      {2.5f, "2.5", "02.50"},
      {3.0f, "3", "03.00"},
      {5.0f, "5", "05.00"},
      {-3.5f, "-3.5", "-03.50"},
      {0.004f, "0", "00.00"},
      {-0.004f, "0", "00.00"},
      {12345.678f, "12345.68", "12345.68"},
      {0.1f, "0.1", "00.10"},
      {-100.0f, "-100", "-100.00"},
      {0.995f, "1", "01.00"},
      // Large offsets keep every digit, up to the largest float.
      {1e14f, "100000000376832", "100000000376832.00"},
      {1e15f, "999999986991104", "999999986991104.00"},
      {9.3e16f, "93000000602112000", "93000000602112000.00"},
      {1e18f, "999999984306749440", "999999984306749440.00"},
      {1e20f, "100000002004087734272", "100000002004087734272.00"},
      {-1e30f, "-1000000015047466219876688855040", "-1000000015047466219876688855040.00"},
      {3.4028235e38f, "340282346638528859811704183484516925440", "340282346638528859811704183484516925440.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugNumberFormat::UpToTwoDecimals(c.value), c.upToTwo) << c.value;
    EXPECT_EQ(DebugNumberFormat::TwoByTwoDigits(c.value), c.twoByTwo) << c.value;
  }
  // The float sum lies slightly below 5.1, at about 5.0999999, yet the shown text must not reveal
  // that.
  EXPECT_EQ(DebugNumberFormat::Plain(5.0f + 0.1f), "5.1");
  EXPECT_EQ(DebugNumberFormat::Plain(-30.0f), "-30");
  // Vector parts have two decimals but no padding of the whole part, so zero is 0.00 here and not
  // 00.00.
  EXPECT_EQ(DebugNumberFormat::Vector({0.0f, 1.0f, -2.5f}), "(0.00, 1.00, -2.50)");
}

TEST(DebugNumberFormat, ReadsOnlyWholeNumbersOfItsKind) {
  struct Case {
    const char* text;
    std::optional<float> asFloat;
    std::optional<int> asInt;
  };
  // Surrounding spaces and a plus sign are accepted, but leftover characters, a decimal comma, inf
  // and nan are not. An exponent is good for a float only. The number 99999999999 does not fit an
  // int and gives no result instead of a clamped one.
  const Case cases[] = {
      {"40", 40.0f, 40},
      {" -2.5 ", -2.5f, std::nullopt},
      {"+7", 7.0f, 7},
      {"2.5", 2.5f, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"1e2", 100.0f, std::nullopt},
      {"99999999999", 99999999999.0f, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DebugNumberFormat::ParseFloat(c.text), c.asFloat) << c.text;
    EXPECT_EQ(DebugNumberFormat::ParseInt(c.text), c.asInt) << c.text;
  }
  // Every shown value reads back as what is shown.
  for (float v : {1.257f, -3.5f, 0.0f, 100.0f}) {
    const std::string shown = DebugNumberFormat::UpToTwoDecimals(v);
    // The text must stay the same, not the value: 1.257 is shown as 1.26, and reading that gives
    // 1.26, which is shown as 1.26 again.
    EXPECT_EQ(DebugNumberFormat::UpToTwoDecimals(*DebugNumberFormat::ParseFloat(shown)), shown);
  }
}

}  // namespace
