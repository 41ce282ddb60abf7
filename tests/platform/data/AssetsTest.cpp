// Asset paths stay inside the assets folder.

#include <gtest/gtest.h>

#include "platform/data/Assets.h"
#include "support/Process.h"

namespace {

// Puts one file inside the assets folder and one just above it, then checks that the first can be
// read and that each refused path gives an error saying why. The assets root is shared state, so
// the old one is put back at the end.
TEST(AssetsTest, ReadsFilesInsideTheFolderAndRefusesPathsThatLeaveIt) {
  testing_support::ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "scenes");
  dir.Write("scenes/A.json", "{}");
  dir.Write("secret.txt", "outside");
  const auto previous = platform::Assets::Root();
  platform::Assets::SetRoot(dir.path() / "scenes");

  EXPECT_EQ(platform::Assets::ReadText("A.json").valueOr(""), "{}");
  struct Case {
    const char* path;
    const char* says;
  };
  // The first two paths lead to a file that does exist, so it is the leaving that is refused.
  const Case refused[] = {
      {"../secret.txt", "leaves the assets folder"},
      {"x/../../secret.txt", "leaves the assets folder"},
      {"/etc/passwd", "is absolute"},
      {"", "empty"},
      {"Missing.json", "no such file"},
      {".", "no such file"},
  };
  for (const auto& c : refused) {
    const auto text = platform::Assets::ReadText(c.path);
    EXPECT_FALSE(text) << c.path;
    EXPECT_NE(text.error().find(c.says), std::string::npos) << c.path << ": " << text.error();
  }
  EXPECT_FALSE(platform::Assets::Exists("../secret.txt"));
  platform::Assets::SetRoot(previous);
}

}  // namespace
