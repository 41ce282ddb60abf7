// The debug menu drawn in a window, on OpenGL and OpenGL ES: opened by its key over a running
// level, one page as a card with its header, items and footer over the dimmed game.

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include "platform/data/SettingsStore.h"
#include "render/RenderFixture.h"
#include "support/Process.h"
#include "support/VirtualDisplay.h"

using testing_support::ScratchDir;

namespace render_tests {

namespace {

class DebugMenuWindowTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (const std::string why = testing_support::EnsureDisplay(); !why.empty()) GTEST_SKIP() << why;
  }
  ScratchDir dir;
};

TEST_P(DebugMenuWindowTest, AnOpenedPageIsDrawnAsACardOverTheDimmedGame) {
  // The demo pages, so that the menu has a page of every item kind: the third page, after
  // the built-in camera and generic pages.
  const std::string script =
      dir.Write("s.jsonl",
                "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n"
                "{\"screenshot\":\"" +
                    dir.File("closed.png") +
                    "\"}\n{\"frames\":2}\n{\"key\":\"F3\"}\n{\"frames\":2}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n"
                    "{\"invoke\":\"ReziDozivPage.NextPage\"}\n{\"seconds\":0.5}\n{\"screenshot\":\"" +
                    dir.File("open.png") + "\"}\n{\"frames\":2}\n");
  std::vector<std::string> args = {"--debug-demo", "--prefs", dir.File("p.db"), "--script", script};
  if (GetParam()) args.push_back("--gles");
  const auto result = testing_support::RunTumblekin(args);
  ASSERT_EQ(result.exitCode, 0) << result.output;

  int w = 0, h = 0, n = 0;
  unsigned char* closed = stbi_load(dir.File("closed.png").c_str(), &w, &h, &n, 3);
  unsigned char* open = stbi_load(dir.File("open.png").c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(closed && open);
  auto at = [&](const unsigned char* image, int x, int row) {
    const unsigned char* p =
        image + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return Rgb{p[0], p[1], p[2]};
  };
  // Header and footer bars of the card (pixels of 540x960: the card is inset 20 px at the
  // sides, 86 at the top, below the search field, and 36 at the bottom; the bars are 90 and
  // 85 px high).
  const Rgb bar = Bytes({0.97f, 0.97f, 0.98f});
  EXPECT_TRUE(Near(at(open, 140, 95), bar));
  EXPECT_TRUE(Near(at(open, 200, 960 - 40), bar));
  // The first item row is white.
  EXPECT_TRUE(Near(at(open, 300, 86 + 90 + 20), Bytes({1.0f, 1.0f, 1.0f})));
  // Outside the card the game shows through, darker than without the menu (the sky at the
  // top left corner, which the camera's motion does not change).
  const Rgb before = at(closed, 5, 10), after = at(open, 5, 10);
  EXPECT_LT(after.r + after.g + after.b, (before.r + before.g + before.b) * 0.8)
      << ToString(before) << " " << ToString(after);
  stbi_image_free(closed);
  stbi_image_free(open);
}

TEST_P(DebugMenuWindowTest, ShowCollidersOutlinesTheLevelsColliders) {
  // The same level twice, once with Play Tools' "Show Colliders" stored on: the outlines'
  // green shows only then.
  auto greenPixels = [&](bool shown) {
    const std::string name = shown ? "on" : "off";
    platform::SettingsStore::Open(dir.File(name + ".db"))->SetInt("DebugToggleShow Colliders", shown ? 1 : 0);
    const std::string script =
        dir.Write(name + ".jsonl",
                  "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n"
                  "{\"screenshot\":\"" +
                      dir.File(name + ".png") + "\"}\n{\"frames\":2}\n");
    std::vector<std::string> args = {"--seed", "3", "--prefs", dir.File(name + ".db"), "--script", script};
    if (GetParam()) args.push_back("--gles");
    const auto result = testing_support::RunTumblekin(args);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    int w = 0, h = 0, n = 0;
    unsigned char* image = stbi_load(dir.File(name + ".png").c_str(), &w, &h, &n, 3);
    if (!image) return -1;
    int count = 0;
    for (int i = 0; i < w * h; ++i) {
      const unsigned char* p = image + static_cast<std::size_t>(i) * 3;
      if (p[1] > 200 && p[0] < 110 && p[2] < 150) ++count;
    }
    stbi_image_free(image);
    return count;
  };
  const int off = greenPixels(false);
  const int on = greenPixels(true);
  ASSERT_GE(off, 0);
  EXPECT_GT(on, off + 300) << "off " << off << ", on " << on;
}

INSTANTIATE_TEST_SUITE_P(Api, DebugMenuWindowTest, ::testing::Values(false, true), ApiName);

}  // namespace

}  // namespace render_tests
