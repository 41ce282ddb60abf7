// The JSON serializer: compact writing in declaration order, exact floats, reading with
// defaults, errors that name the member, the depth limit, and no crash on any input.

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/Json.h"

using platform::Json;
using testing::HasSubstr;

namespace {

// Pins down the exact text the JSON serializer writes, the values it reads back and the wording of
// its errors. Each fixture struct lists its members in a static JsonFields template, which hands a
// callable a name and a member pointer; that one list drives both writing and reading. Most tests
// send text through Json::Read, check the result for success, and only then look at value() or
// error(). Written text is compared with literals, so a change in member order, spacing or float
// format fails here.
enum class Shape { Circle = 0, Square = 3 };

struct Item {
  float data = 0.0f;
  template <class F>
  static void JsonFields(F& f) {
    f("data", &Item::data);
  }
};

struct Base {
  // Not zero, so a default that survives can be told from a member that was merely cleared.
  int id = 7;
  template <class F>
  static void JsonFields(F& f) {
    f("id", &Base::id);
  }
};

// Every kind the serializer knows, in an order that is not alphabetical.
struct Everything : Base {
  std::string name = "none";
  bool on = false;
  float value = 1.5f;
  Shape shape = Shape::Circle;
  platform::Vector3 offset{0.0f, 0.0f, 0.0f};
  platform::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<Item> items;
  std::vector<int> counts;
  // Empty is written as null rather than left out, and a number fills it.
  std::optional<int> maybe;
  unsigned int big = 0;
  long long wide = 0;

  template <class F>
  static void JsonFields(F& f) {
    // Base members are not found by themselves. Calling the base list first is what puts id ahead
    // of name in the output.
    Base::JsonFields(f);
    f("name", &Everything::name);
    f("on", &Everything::on);
    f("value", &Everything::value);
    f("shape", &Everything::shape);
    f("offset", &Everything::offset);
    f("tint", &Everything::tint);
    f("items", &Everything::items);
    f("counts", &Everything::counts);
    f("maybe", &Everything::maybe);
    f("big", &Everything::big);
    f("wide", &Everything::wide);
  }
};

struct Level {
  int currentLevel = 0;
  template <class F>
  static void JsonFields(F& f) {
    f("currentLevel", &Level::currentLevel);
  }
};

struct Floats {
  float x = 0.0f;
  template <class F>
  static void JsonFields(F& f) {
    f("x", &Floats::x);
  }
};

TEST(Json, WritesCompactlyInDeclarationOrder) {
  Everything e;
  e.id = -3;
  // Quotes and the newline must come out escaped, while the two UTF-8 bytes of the accented letter
  // pass through unchanged.
  e.name = "say \"hi\"\n\xC3\xA9";
  e.on = true;
  e.value = 0.15f;
  e.shape = Shape::Square;
  e.offset = {1.0f, -2.5f, 0.0f};
  e.tint = {0.5f, 0.25f, 1.0f, 0.0f};
  e.items = {{0.1f}, {100.0f}};
  e.counts = {1, 2, 3};
  e.maybe = 42;
  // The largest 32-bit unsigned value; passed through a signed int it would come out as -1.
  e.big = 4294967295u;
  // This is -(2^53 + 1), which a double cannot hold. A detour through double would end in 992
  // instead of 993.
  e.wide = -9007199254740993LL;
  // Escapes are not processed inside a raw literal, so the \n there is a backslash and an n, as
  // the writer emits them. The two UTF-8 bytes need an ordinary literal in between for the same
  // reason.
  EXPECT_EQ(Json::Write(e), R"({"id":-3,"name":"say \"hi\"\n)"
                            "\xC3\xA9"
                            R"(","on":true,"value":0.15,"shape":3,"offset":{"x":1,"y":-2.5,"z":0},)"
                            R"("tint":{"r":0.5,"g":0.25,"b":1,"a":0},"items":[{"data":0.1},{"data":100}],)"
                            R"("counts":[1,2,3],"maybe":42,"big":4294967295,"wide":-9007199254740993})");

  EXPECT_EQ(Json::Write(Everything{}),
            R"({"id":7,"name":"none","on":false,"value":1.5,"shape":0,"offset":{"x":0,"y":0,"z":0},)"
            R"("tint":{"r":1,"g":1,"b":1,"a":1},"items":[],"counts":[],"maybe":null,"big":0,"wide":0})");
  EXPECT_EQ(Json::Write(Level{3}), R"({"currentLevel":3})");
}

TEST(Json, ReadsBackWhatItWrote) {
  Everything e;
  e.id = 12;
  // JSON allows control characters in a string only when escaped, so writing \x01 raw would make
  // the text unreadable.
  e.name = "tab\there \\ and \x01 control";
  e.on = true;
  // Negative zero compares equal to 0.0f, so the sign is checked separately with signbit below.
  e.value = -0.0f;
  e.shape = Shape::Square;
  e.offset = {0.3f, 1e-7f, -1e30f};
  // The smallest normal, the largest and the smallest subnormal float; the last would read as zero
  // if subnormals were flushed.
  e.items = {{FLT_MIN}, {FLT_MAX}, {-FLT_TRUE_MIN}};
  e.counts = {std::numeric_limits<int>::min(), 0, std::numeric_limits<int>::max()};
  e.maybe = -1;
  e.wide = std::numeric_limits<long long>::min();
  const std::string text = Json::Write(e);

  auto back = Json::Read<Everything>(text);
  ASSERT_TRUE(back) << back.error();
  const Everything& r = back.value();
  EXPECT_EQ(r.id, 12);
  EXPECT_EQ(r.name, e.name);
  EXPECT_TRUE(r.on);
  EXPECT_TRUE(std::signbit(r.value));
  EXPECT_EQ(r.value, 0.0f);
  EXPECT_EQ(r.shape, Shape::Square);
  EXPECT_EQ(r.offset, e.offset);
  ASSERT_EQ(r.items.size(), 3u);
  EXPECT_EQ(r.items[0].data, FLT_MIN);
  EXPECT_EQ(r.items[1].data, FLT_MAX);
  EXPECT_EQ(r.items[2].data, -FLT_TRUE_MIN);
  EXPECT_EQ(r.counts, e.counts);
  EXPECT_EQ(r.maybe, std::optional<int>(-1));
  EXPECT_EQ(r.wide, e.wide);
  // Writing the result again also covers the members not compared above, such as tint and big.
  EXPECT_EQ(Json::Write(r), text);
}

TEST(Json, FloatsAreWrittenInTheirShortestExactForm) {
  // JSON has no NaN or infinity, so these become null, which a float member refuses on reading.
  // Negative zero keeps its fraction because an integer has no negative zero. The sum 0.1f + 0.2f
  // is the float nearest 0.3, so the short form is exact.
  struct Case {
    float value;
    const char* text;
  };
  // The shortest decimal that reads back to the same float, worked out by hand from the
  // float's neighbours (and well known for the limits).
  const Case cases[] = {
      {0.15f, "0.15"},
      {100.0f, "100"},
      {0.1f + 0.2f, "0.3"},
      {1.0f / 3.0f, "0.33333334"},
      {-2.5f, "-2.5"},
      {16777216.0f, "16777216"},
      {1e-7f, "1e-07"},
      {FLT_MAX, "3.4028235e+38"},
      {FLT_MIN, "1.1754944e-38"},
      {FLT_TRUE_MIN, "1e-45"},
      {0.0f, "0"},
      {-0.0f, "-0.0"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
      {-std::numeric_limits<float>::infinity(), "null"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Json::Write(Floats{c.value}), std::string(R"({"x":)") + c.text + "}") << c.text;
  }
}

TEST(Json, EveryFiniteFloatReadsBackBitForBit) {
  std::mt19937 random(20240601);
  int checked = 0;
  for (int i = 0; i < 100000; ++i) {
    // Random bits rather than a random range, so all exponents come up equally often, subnormals
    // included. The cast is needed because the generator's result type may be wider than 32 bits,
    // and bit_cast demands equal sizes.
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // NaN and the infinities are written as null and would not read back.
    if (!std::isfinite(f)) continue;
    auto back = Json::Read<Floats>(Json::Write(Floats{f}));
    ASSERT_TRUE(back) << back.error();
    // Compares bits, because == would accept 0.0 in place of -0.0.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back.value().x), std::bit_cast<std::uint32_t>(f)) << Json::Write(Floats{f});
    ++checked;
  }
  // One exponent pattern in 256 is not finite, so about 390 of the 100000 values are skipped. The
  // bound guards against a loop that skips nearly everything.
  EXPECT_GT(checked, 99000);
}

TEST(Json, DecimalTextReadsAsTheNearestFloat) {
  // In the last case a double would round the text to exactly 1 + 2^-24, and a second rounding to
  // float would take the even neighbour, 1. Rounded once, the result is 1 + 2^-23. Underflow, as
  // in 1e-50, gives zero and is no error.
  struct Case {
    const char* text;
    float expected;
  };
  // Rounded once, from the decimal straight to the float (not through a double).
  const Case cases[] = {
      {"0.1", 0.1f},
      {"1e2", 100.0f},
      {"-7", -7.0f},
      {"16777217", 16777216.0f},  // halfway between two floats: to the even one
      {"3.4028235e38", FLT_MAX},
      {"1e-50", 0.0f},
      {"18446744073709551615", 18446744073709551616.0f},
      // Halfway between 1 and the next float, plus a little that a double cannot hold.
      {"1.00000005960464477550000000001", 1.00000011920928955078125f},
  };
  for (const auto& c : cases) {
    auto r = Json::Read<Floats>(std::string(R"({"x":)") + c.text + "}");
    ASSERT_TRUE(r) << c.text << ": " << r.error();
    EXPECT_EQ(r.value().x, c.expected) << c.text;
  }
}

TEST(Json, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // The unknown member holds nested values, so the reader has to pass over a whole subtree. The
  // empty object in items still produces an element, filled with Item's default.
  auto r = Json::Read<Everything>(R"({"name":"x","unknown":[1,{"deep":true}],"items":[{},{"data":2}],"id":1,"id":5})");
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ(r.value().name, "x");
  EXPECT_EQ(r.value().id, 5);  // of duplicates the last counts
  EXPECT_EQ(r.value().value, 1.5f);
  EXPECT_EQ(r.value().tint, platform::Color(1, 1, 1, 1));
  ASSERT_EQ(r.value().items.size(), 2u);
  EXPECT_EQ(r.value().items[0].data, 0.0f);
  EXPECT_EQ(r.value().items[1].data, 2.0f);
  EXPECT_FALSE(r.value().maybe.has_value());

  auto empty = Json::Read<Level>("{}");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty.value().currentLevel, 0);
  // Whitespace is accepted on both sides of the document; other trailing text is refused, as the
  // error table shows.
  auto spaced = Json::Read<Level>(" \n\t{ \"currentLevel\" : 5 }\r\n");
  ASSERT_TRUE(spaced) << spaced.error();
  EXPECT_EQ(spaced.value().currentLevel, 5);
}

TEST(Json, WholeNumbersWrittenWithAFractionStillReadAsIntegers) {
  struct Case {
    const char* text;
    int expected;
  };
  // What counts is the value, not the spelling: 1e2 is 100. The two long numbers are the ends of
  // the int range. In C++ 2147483648 has a type wider than int, but its negation is a constant
  // that fits, so the braces accept it.
  const Case cases[] = {{"3.0", 3}, {"1e2", 100}, {"-2147483648", -2147483648}, {"2147483647", 2147483647}, {"-0", 0}};
  for (const auto& c : cases) {
    auto r = Json::Read<Level>(std::string(R"({"currentLevel":)") + c.text + "}");
    ASSERT_TRUE(r) << c.text << ": " << r.error();
    EXPECT_EQ(r.value().currentLevel, c.expected) << c.text;
  }
}

TEST(Json, ErrorsNameWhatIsWrong) {
  // The text is a std::string because some cases contain zero bytes, at which a const char* would
  // end.
  struct Case {
    std::string text;
    const char* says;
  };
  // The explicit lengths 9 and 14 count the zero byte. Paths use dots for members and zero-based
  // brackets for list elements, as in items[1].data. 1e39 fits a double but not a float, so the
  // error names the member; 1e999 does not even fit a double, so the parser refuses it before any
  // member is known.
  const Case cases[] = {
      {"", "not valid JSON"},
      {std::string("{\"id\":1}\0", 9), "not valid JSON"},
      {std::string("{\"name\":\"a\0b\"}", 14), "not valid JSON"},
      {std::string(64, '\0'), "not valid JSON"},
      {"{", "not valid JSON"},
      {"{\"id\":1,}", "not valid JSON"},
      {"{\"id\":1} trailing", "not valid JSON"},
      {"{'id':1}", "not valid JSON"},
      {"{\"name\":\"\xFF\"}", "not valid JSON"},
      {"{\"value\":NaN}", "not valid JSON"},
      {"{\"value\":Infinity}", "not valid JSON"},
      {"{\"value\":-Infinity}", "not valid JSON"},
      {"{\"id\":01}", "not valid JSON"},
      {"[1,2]", "the document must be an object, not a list"},
      {"\"text\"", "the document must be an object, not a string"},
      {"null", "the document must be an object, not null"},
      {R"({"id":"7"})", "member 'id' must be a whole number, not a string"},
      {R"({"id":7.5})", "member 'id' must be a whole number, not the number 7.5"},
      {R"({"id":2147483648})",
       "member 'id' must be a whole number from -2147483648 to 2147483647, not the number 2147483648"},
      {R"({"id":-1e10})", "member 'id' must be a whole number from -2147483648 to 2147483647"},
      {R"({"big":-1})", "member 'big' must be a whole number from 0 to 4294967295, not the number -1"},
      {R"({"wide":9223372036854775808})", "member 'wide' must be a whole number from"},
      {R"({"on":1})", "member 'on' must be true or false, not the number 1"},
      {R"({"name":null})", "member 'name' must be a string, not null"},
      {R"({"value":"1.5"})", "member 'value' must be a number, not a string"},
      {R"({"value":null})", "member 'value' must be a number, not null"},
      {R"({"value":1e39})", "member 'value' must be a number within the range of a 32-bit float, not the number 1e+39"},
      {R"({"value":1e999})", "not valid JSON: number overflow parsing '1e999'"},
      {R"({"value":-1e999})", "not valid JSON: number overflow"},
      {R"({"id":1e999})", "not valid JSON: number overflow"},
      {R"({"offset":[1,2,3]})", "member 'offset' must be an object, not a list"},
      {R"({"offset":{"x":1,"y":true}})", "member 'offset.y' must be a number, not true"},
      {R"({"items":{"data":1}})", "member 'items' must be a list, not an object"},
      {R"({"items":[{"data":1},{"data":"2"}]})", "member 'items[1].data' must be a number, not a string"},
      {R"({"items":[{},3]})", "member 'items[1]' must be an object, not the number 3"},
      {R"({"counts":[1,2,false]})", "member 'counts[2]' must be a whole number, not false"},
      {R"({"maybe":"x"})", "member 'maybe' must be a whole number, not a string"},
  };
  for (const auto& c : cases) {
    auto r = Json::Read<Everything>(c.text);
    ASSERT_FALSE(r) << c.text;
    // Matches a fragment only, since the parser adds its own details after "not valid JSON".
    EXPECT_THAT(r.error(), HasSubstr(c.says)) << c.text;
  }
}

TEST(Json, ParserMessagesSayWhereAndStayShort) {
  auto r = Json::Read<Level>("{\"currentLevel\":tru}");
  ASSERT_FALSE(r);
  EXPECT_THAT(r.error(), HasSubstr("line 1, column"));
  // This is the prefix the JSON library puts on its exception texts; it must be stripped from what
  // callers see.
  EXPECT_THAT(r.error(), testing::Not(HasSubstr("[json.exception")));

  // A parser that quotes the text it stopped at would repeat all 100000 characters, so the message
  // has to be cut.
  const std::string longString = "{\"name\":\"" + std::string(100000, 'a');  // never closed
  auto longOne = Json::Read<Everything>(longString);
  ASSERT_FALSE(longOne);
  EXPECT_LT(longOne.error().size(), 400u);
}

// Repeats open depth times, then inner, then close depth times: depth 2 with brackets gives [[]].
// An empty close leaves every level unclosed.
std::string Nested(int depth, const char* open, const char* close, const char* inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

TEST(Json, NestingIsLimitedTo64Levels) {
  EXPECT_TRUE(Json::Parse(Nested(64, "[", "]")));
  // 63 objects around one list make exactly 64 levels, so objects and lists count alike.
  EXPECT_TRUE(Json::Parse(Nested(63, "{\"a\":", "}", "[]")));
  struct Case {
    std::string text;
  };
  // The unclosed million must be reported as too deep, not as invalid JSON, so the limit has to
  // act before the parser reaches the end of the text. In the last case the surrounding object
  // adds a level to the 70 lists.
  const Case refused[] = {
      {Nested(65, "[", "]")},
      {Nested(64, "{\"a\":", "}", "[]")},
      {Nested(100000, "[", "]")},
      {Nested(1000000, "[", "")},  // never closed, too
      {"{\"items\":" + Nested(70, "[", "]") + "}"},
  };
  for (const auto& c : refused) {
    auto r = Json::Parse(c.text);
    // Only the start of the text is printed, as some cases are a million characters long.
    ASSERT_FALSE(r) << c.text.substr(0, 80);
    EXPECT_THAT(r.error(), HasSubstr("nested deeper than 64 levels"));
  }
  // Brackets inside strings are text, not nesting.
  auto inString = Json::Read<Everything>("{\"name\":\"" + Nested(100, "[", "]") + "\"}");
  ASSERT_TRUE(inString) << inString.error();
  EXPECT_EQ(inString.value().name.size(), 200u);
}

TEST(Json, ReadFromAParsedDocumentAndTopLevelLists) {
  auto tree = Json::Parse(R"([{"data":1},{"data":2.5}])");
  ASSERT_TRUE(tree);
  std::vector<Item> items;
  // ReadFrom fills an existing object and returns the error text, so an empty string means
  // success, the reverse of testing a Read result.
  EXPECT_EQ(Json::ReadFrom(tree.value(), items), "");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].data, 2.5f);
  EXPECT_EQ(Json::Write(items), R"([{"data":1},{"data":2.5}])");
  Level level;
  // The same tree is read a second time, so the first read must leave it intact.
  EXPECT_EQ(Json::ReadFrom(tree.value(), level), "the document must be an object, not a list");
}

// Seeded random text: bytes, and valid documents with random edits. Nothing may crash or
// throw; whatever reads successfully must write back to text that reads to the same result.
TEST(Json, RandomTextNeverCrashes) {
  // The third seed is a list at the top, which Read refuses as it stands. The last holds a
  // surrogate pair that an edit can split.
  const std::string seeds[] = {
      Json::Write(Everything{}),
      R"({"id":1,"items":[{"data":1.5},{"data":-2}],"offset":{"x":1,"y":2,"z":3},"maybe":4})",
      R"([[[[{"a":[1,2,{"b":null}]}]]]])",
      "{\"name\":\"\\u00e9\\ud83d\\ude00\\\"\"}",
  };
  // The array contains a zero byte of its own, so its length comes from sizeof, less one for the
  // terminator; strlen would stop early.
  const char alphabet[] = "{}[]\":,.-+eE0123456789 \\unlfatrs\x00\xff\xc3";
  std::mt19937 random(7);
  int succeeded = 0;
  for (int round = 0; round < 40000; ++round) {
    std::string text;
    // Every fourth round is up to 63 raw bytes; the others make one to four edits to a seed.
    if (round % 4 == 0) {
      const std::size_t n = random() % 64;
      for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>(random()));
    } else {
      text = seeds[random() % std::size(seeds)];
      const int edits = 1 + static_cast<int>(random() % 4);
      // Erasing can empty the text, and random() % 0 would be undefined.
      for (int k = 0; k < edits && !text.empty(); ++k) {
        const std::size_t at = random() % text.size();
        switch (random() % 3) {
          case 0: text[at] = alphabet[random() % (sizeof alphabet - 1)]; break;
          case 1: text.erase(at, 1 + random() % 3); break;
          default: text.insert(at, 1, alphabet[random() % (sizeof alphabet - 1)]); break;
        }
      }
    }
    auto r = Json::Read<Everything>(text);
    if (!r) {
      EXPECT_FALSE(r.error().empty());
      continue;
    }
    ++succeeded;
    const std::string again = Json::Write(r.value());
    auto second = Json::Read<Everything>(again);
    ASSERT_TRUE(second) << text << " -> " << again << ": " << second.error();
    // Compares the second writing with the first, not with the input, which may hold spacing,
    // unknown members or other spellings that are not kept.
    ASSERT_EQ(Json::Write(second.value()), again) << text;
  }
  EXPECT_GT(succeeded, 100);  // the edits leave some documents valid, so both paths run
}

}  // namespace
