// Data assets: loading by path with caching, references between assets, files that do not
// load, run-time copies and destruction.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/data/AssetCache.h"
#include "platform/data/Assets.h"
#include "platform/data/DataAsset.h"
#include "platform/data/DataAssetTypes.h"
#include "platform/objects/Objects.h"
#include "support/EngineTest.h"
#include "support/Process.h"

using platform::Assets;
using platform::DataAsset;
using platform::Ref;
using testing::HasSubstr;
using testing_support::EngineTest;
using testing_support::LogCapture;
using testing_support::ScratchDir;

namespace {

// Small asset files in a scratch folder are loaded, and the tests check the objects, the log and
// what is shared. Each type lists its JSON members in JsonFields, and the fixture registers the
// concrete asset types under the names that the files give as "type". Loading finds the type by
// that name, fills the fields and keeps the object under its path, so later loads return the same
// one. A Board names other assets by path, so loading it loads them too. The assets root is shared
// state that the fixture changes and restores.
struct Swatch {
  std::string name;
  platform::Color colour;
  template <class F>
  static void JsonFields(F& f) {
    f("name", &Swatch::name);
    f("colour", &Swatch::colour);
  }
};

class Palette : public DataAsset {
 public:
  // What a palette made in code starts with, since no file fills it.
  std::string title = "untitled";
  std::vector<Swatch> swatches;
  // Because JsonFields leaves it out, Instantiate does not carry it over: the copy of a palette
  // whose count is 9 starts at 0.
  int looks = 0;  // run-time state: not a field

  template <class F>
  static void JsonFields(F& f) {
    f("title", &Palette::title);
    f("swatches", &Palette::swatches);
  }
  // An empty string accepts the asset; other text refuses it and becomes part of the logged error.
  // It judges the title read from the file, so it has to run after the fields are filled.
  std::string Validate() const override { return title == "forbidden" ? "the title 'forbidden' is not allowed" : ""; }
};

// Abstract, so it cannot be created or registered itself. It serves as the kind asked for, while
// the type named in the file decides the class that is made.
class Shape : public DataAsset {
 public:
  virtual int Sides() const = 0;
  float size = 1.0f;
  template <class F>
  static void JsonFields(F& f) {
    f("size", &Shape::size);
  }
};

class Square : public Shape {
 public:
  int Sides() const override { return 4; }
  bool rounded = false;
  template <class F>
  static void JsonFields(F& f) {
    // Base fields are not picked up by themselves. Without this call the size of 2.5 in
    // square.json would not reach the object.
    Shape::JsonFields(f);
    f("rounded", &Square::rounded);
  }
};

// References are stored in JSON as a path or null. The link to another Board makes chains
// possible, and so circles.
class Board : public DataAsset {
 public:
  Ref<Palette> palette;
  Ref<Shape> shape;
  Ref<Board> next;
  template <class F>
  static void JsonFields(F& f) {
    f("palette", &Board::palette);
    f("shape", &Board::shape);
    f("next", &Board::next);
  }
};

class DataAssetTest : public EngineTest {
 protected:
  DataAssetTest() {
    // Shape is left out because it is abstract. A fixture is built for each test, so the same
    // names are registered again and again within one run.
    platform::DataAssetTypes::Register<Palette>("Palette");
    platform::DataAssetTypes::Register<Square>("Square");
    platform::DataAssetTypes::Register<Board>("Board");
    platform::Assets::SetRoot(dir.path());
    std::filesystem::create_directories(dir.path() / "art");
    // The brick colour has no "a", which lets a test see that a missing member keeps its default.
    dir.Write("art/warm.json", R"({"type":"Palette","fields":{"title":"Warm","swatches":[
        {"name":"sun","colour":{"r":1,"g":0.8,"b":0,"a":1}},{"name":"brick","colour":{"r":0.6,"g":0.2,"b":0.1}}]}})");
    dir.Write("art/square.json", R"({"type":"Square","fields":{"size":2.5,"rounded":true}})");
    dir.Write("art/board.json",
              R"({"type":"Board","fields":{"palette":"art/warm.json","shape":"art/square.json","next":null}})");
  }

  // Loads, expecting a refusal whose error names the file and says `says`.
  void ExpectRefused(const std::string& path, const std::string& text, const std::string& says) {
    // Empty text writes no file, which is how the case of a missing file is made.
    if (!text.empty()) dir.Write(path, text);
    LogCapture log;
    EXPECT_EQ(Assets::Load<DataAsset>(path), nullptr) << path;
    // Guards the calls to back() below, which need an entry. The assertion leaves only this
    // helper, so the test goes on with its next case.
    ASSERT_FALSE(log.entries().empty()) << path;
    // Only the last entry is read, so the refusal of the asset asked for must be logged after
    // anything said about assets it refers to.
    const std::string& message = log.entries().back().message;
    EXPECT_EQ(log.entries().back().level, platform::LogLevel::Error);
    EXPECT_THAT(message, HasSubstr("asset '" + path + "'")) << text;
    EXPECT_THAT(message, HasSubstr(says)) << text;
  }

  // The body of a destructor runs before the members are destroyed, so the root stops pointing at
  // the scratch folder before that goes.
  ~DataAssetTest() override { platform::Assets::SetRoot(previousRoot); }

  // Set before the constructor's body calls SetRoot, so it holds the root from before the test.
  std::filesystem::path previousRoot = platform::Assets::Root();
  ScratchDir dir;
};

TEST_F(DataAssetTest, LoadsOnceByPathAndFillsTheFields) {
  Palette* warm = Assets::Load<Palette>("art/warm.json");
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(warm->title, "Warm");
  ASSERT_EQ(warm->swatches.size(), 2u);
  EXPECT_EQ(warm->swatches[0].name, "sun");
  EXPECT_EQ(warm->swatches[0].colour, platform::Color(1.0f, 0.8f, 0.0f, 1.0f));
  EXPECT_EQ(warm->swatches[1].colour.a, 1.0f);  // missing: the default
  EXPECT_EQ(warm->assetPath(), "art/warm.json");
  EXPECT_FALSE(warm->isRuntimeCopy());
  ASSERT_NE(warm->assetType(), nullptr);
  EXPECT_EQ(warm->assetType()->name, "Palette");

  // Every spelling of the path is the same asset, loaded once.
  const std::size_t before = engine.assets().count();
  EXPECT_EQ(Assets::Load<Palette>("art/warm.json"), warm);
  EXPECT_EQ(Assets::Load<Palette>("art//warm.json"), warm);
  EXPECT_EQ(Assets::Load<Palette>("art/./warm.json"), warm);
  EXPECT_EQ(Assets::Load<Palette>("./art/warm.json"), warm);
  // Four more loads under four spellings, and the number of assets has not moved.
  EXPECT_EQ(engine.assets().count(), before);
}

TEST_F(DataAssetTest, ReferencesLoadTheirAssetsAndAbstractKindsGiveTheFilesType) {
  Board* board = Assets::Load<Board>("art/board.json");
  ASSERT_NE(board, nullptr);
  // Loading the board already loaded the palette, so asking for it by path gives the very same
  // object.
  EXPECT_EQ(board->palette.Get(), Assets::Load<Palette>("art/warm.json"));
  ASSERT_TRUE(board->shape);
  EXPECT_EQ(board->shape->Sides(), 4);
  EXPECT_EQ(board->shape->size, 2.5f);
  EXPECT_FALSE(board->next);
  // Asking for the base kind is fine when the asset derives from it.
  EXPECT_EQ(Assets::Load<Shape>("art/square.json"), board->shape.Get());
  // Writing turns each reference back into its path, with the members in the order JsonFields
  // lists them.
  EXPECT_EQ(platform::Json::Write(*board), R"({"palette":"art/warm.json","shape":"art/square.json","next":null})");
}

TEST_F(DataAssetTest, FilesThatDoNotLoadAreRefusedNamingTheFileAndTheProblem) {
  ExpectRefused("art/missing.json", "", "no such file");
  ExpectRefused("art/bad.json", "{\"type\":", "not valid JSON");
  ExpectRefused("art/list.json", "[1]", "must be an object with \"type\" and \"fields\", not a list");
  ExpectRefused("art/untyped.json", R"({"fields":{}})", "member 'type' must name the asset's type");
  // The check stops at "known: " and leaves open which names follow.
  ExpectRefused("art/unknown.json", R"({"type":"Sprocket"})", "no asset type is called 'Sprocket' (known: ");
  ExpectRefused("art/fields.json", R"({"type":"Palette","fields":[]})",
                "member 'fields' must be an object, not a list");
  // The error must lead to the exact spot: the second swatch, index 1, is the one whose name is a
  // number.
  ExpectRefused("art/kind.json", R"({"type":"Palette","fields":{"swatches":[{"name":"a"},{"name":3}]}})",
                "member 'swatches[1].name' must be a string, not the number 3");
  ExpectRefused("art/invalid.json", R"({"type":"Palette","fields":{"title":"forbidden"}})",
                "the title 'forbidden' is not allowed");
  ExpectRefused("art/dangling.json", R"({"type":"Board","fields":{"palette":"art/nowhere.json"}})",
                "member 'palette' names 'art/nowhere.json', which does not load");
  ExpectRefused("art/mixed.json", R"({"type":"Board","fields":{"palette":"art/square.json"}})",
                "member 'palette' names 'art/square.json', a Square, which is not the kind of asset asked for");
  ExpectRefused("art/wrongref.json", R"({"type":"Board","fields":{"shape":7}})",
                "member 'shape' must be the path of an asset (a string) or null, not the number 7");
  // Eighty lists inside two objects make 82 levels, past the limit of 64. Palette has no member x,
  // so depth is refused even where no field would take the value.
  ExpectRefused("art/deep.json",
                "{\"type\":\"Palette\",\"fields\":{\"x\":" + std::string(80, '[') + std::string(80, ']') + "}}",
                "nested deeper than 64 levels");
}

TEST_F(DataAssetTest, ReferenceCyclesAreRefused) {
  dir.Write("art/a.json", R"({"type":"Board","fields":{"next":"art/b.json"}})");
  dir.Write("art/b.json", R"({"type":"Board","fields":{"next":"art/a.json"}})");
  LogCapture log;
  // Loading a needs b, and b needs a, which is not finished yet, so neither could ever be
  // completed.
  EXPECT_EQ(Assets::Load<Board>("art/a.json"), nullptr);
  EXPECT_TRUE(log.Contains("go round in a circle: art/a.json -> art/b.json -> art/a.json", platform::LogLevel::Error));
  // A chain without a circle is fine.
  dir.Write("art/c.json", R"({"type":"Board","fields":{"next":"art/board.json"}})");
  Board* c = Assets::Load<Board>("art/c.json");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->next.Get(), Assets::Load<Board>("art/board.json"));
}

TEST_F(DataAssetTest, PathsOutsideTheAssetsFolderAreRefused) {
  dir.Write("secret.txt", R"({"type":"Palette"})");
  // Moves the root down one level, so the file just written is a real one right above it and is
  // not refused for being missing.
  platform::Assets::SetRoot(dir.path() / "art");
  struct Case {
    const char* path;
    const char* says;
  };
  const Case cases[] = {
      {"../secret.txt", "leaves the assets folder"},
      {"art/../../secret.txt", "leaves the assets folder"},
      {"/etc/passwd", "is absolute"},
      {"", "empty"},
      {".", "no such file"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each path, so a message from an earlier case cannot satisfy this one.
    LogCapture log;
    EXPECT_EQ(Assets::Load<DataAsset>(c.path), nullptr) << c.path;
    EXPECT_TRUE(log.Contains(c.says, platform::LogLevel::Error)) << c.path;
  }
}

TEST_F(DataAssetTest, AskingForTheWrongKindGivesNull) {
  LogCapture log;
  EXPECT_EQ(Assets::Load<Board>("art/warm.json"), nullptr);
  EXPECT_TRUE(log.Contains("asset 'art/warm.json' is a Palette, which is not the kind of asset asked for",
                           platform::LogLevel::Error));
  EXPECT_NE(Assets::Load<Palette>("art/warm.json"), nullptr);  // the asset itself is fine
}

TEST_F(DataAssetTest, RunTimeCopiesCopyTheDeclaredFieldsOnly) {
  Palette* warm = Assets::Load<Palette>("art/warm.json");
  warm->looks = 9;
  Palette* copy = Assets::Instantiate(*warm);
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, warm);
  EXPECT_TRUE(copy->isRuntimeCopy());
  EXPECT_EQ(copy->assetPath(), "");
  EXPECT_EQ(copy->title, "Warm");
  EXPECT_EQ(copy->swatches.size(), 2u);
  EXPECT_EQ(copy->looks, 0);

  // The changes go both ways, first in the copy and then in the original, to show that neither the
  // list nor the title is shared.
  copy->swatches[0].name = "changed";
  copy->swatches.push_back({"more", {}});
  EXPECT_EQ(warm->swatches.size(), 2u);
  EXPECT_EQ(warm->swatches[0].name, "sun");
  warm->title = "Also changed";
  EXPECT_EQ(copy->title, "Warm");
  EXPECT_EQ(Assets::Load<Palette>("art/warm.json"), warm);  // loading never gives the copy

  Board* board = Assets::Load<Board>("art/board.json");
  Board* boardCopy = Assets::Instantiate(*board);
  EXPECT_EQ(boardCopy->palette.Get(), warm);  // references are copied, not their targets
}

TEST_F(DataAssetTest, DestroyedAssetsReadNullAndLoadAfreshFromTheFile) {
  Palette* warm = Assets::Load<Palette>("art/warm.json");
  // A Ref notices that its target was destroyed, which a raw pointer cannot, so the checks after
  // each destruction go through these.
  Ref<Palette> original(warm);
  Ref<Palette> copy(Assets::Instantiate(*warm));
  // Run-time copies are counted too, so destroying the copy lowers the number by one.
  const std::size_t before = engine.assets().count();

  platform::Destroy(copy.Get());
  EXPECT_TRUE(copy);  // at the end of the frame
  Frames(1);
  EXPECT_FALSE(copy);
  // Tells a reference whose target has gone from one that never had a target; both test as false.
  EXPECT_TRUE(copy.WasSet());
  EXPECT_EQ(engine.assets().count(), before - 1);

  // Changed in memory only, so reading "Warm" again below proves that the file was read anew and
  // the old object was not handed out.
  warm->title = "changed at run time";
  platform::DestroyImmediate(warm);
  EXPECT_FALSE(original);
  // The pointer is not compared with the old one, since a new object may land at the same address.
  Palette* again = Assets::Load<Palette>("art/warm.json");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->title, "Warm");
}

TEST_F(DataAssetTest, AssetsMadeInCodeOrFromText) {
  Palette* made = Assets::Create<Palette>();
  EXPECT_EQ(made->title, "untitled");
  EXPECT_EQ(made->assetPath(), "");
  // A copy can be made from an asset that has no file, so the fields must come from the object and
  // not from a path.
  EXPECT_EQ(Assets::Instantiate(*made)->title, "untitled");

  // The fixture writes no file of this name; the path only labels the asset, and the load below
  // succeeds because it finds that label before needing a file.
  auto* fromText = engine.assets().LoadFromText("virtual/p.json", R"({"type":"Palette","fields":{"title":"T"}})");
  ASSERT_NE(fromText, nullptr);
  EXPECT_EQ(dynamic_cast<Palette*>(fromText)->title, "T");
  EXPECT_EQ(Assets::Load<Palette>("virtual/p.json"), fromText);  // cached under its path
}

}  // namespace
