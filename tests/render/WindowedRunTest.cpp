// The tumblekin executable in a window (on a private virtual display): scripted runs that
// load a level scene and end in a screenshot of it, on OpenGL and OpenGL ES.

#include <gmock/gmock.h>
#include <stb_image.h>

#include "render/RenderFixture.h"
#include "support/Process.h"
#include "support/VirtualDisplay.h"

using testing::HasSubstr;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace render_tests {

namespace {

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgba;
  Rgb At(int x, int row) const {
    const std::size_t i =
        (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
};

Image LoadPng(const std::string& path) {
  Image image;
  int channels = 0;
  unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return image;
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  stbi_image_free(data);
  return image;
}

// Level1's sky: backgroundColor at the horizon, skyColor straight up.
constexpr platform::Color LEVEL1_HORIZON{0.53f, 0.70f, 0.86f, 1.0f};
constexpr platform::Color LEVEL1_ZENITH{0.2f, 0.42f, 0.8f, 1.0f};

// Whether a pixel is a colour of that sky's gradient (times a dim), within a few steps.
::testing::AssertionResult OnSky(Rgb c, float dim = 1.0f) {
  for (int i = 0; i <= 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    const platform::Color mixed{(LEVEL1_HORIZON.r + (LEVEL1_ZENITH.r - LEVEL1_HORIZON.r) * t) * dim,
                                (LEVEL1_HORIZON.g + (LEVEL1_ZENITH.g - LEVEL1_HORIZON.g) * t) * dim,
                                (LEVEL1_HORIZON.b + (LEVEL1_ZENITH.b - LEVEL1_HORIZON.b) * t) * dim, 1.0f};
    if (Near(c, Bytes(mixed), 3)) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b)
                                       << ") is not a colour of the sky";
}

class WindowedRunTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (const std::string why = testing_support::EnsureDisplay(); !why.empty()) GTEST_SKIP() << why;
  }
  std::vector<std::string> Args(std::vector<std::string> more) const {
    if (GetParam()) more.push_back("--gles");
    more.insert(more.end(), {"--assets", testing_support::AssetsFolder(), "--prefs", dir.File("prefs.db")});
    return more;
  }
  ScratchDir dir;
};

TEST_P(WindowedRunTest, AScriptedRunEndsInAScreenshotOfTheLevel) {
  const std::string script = dir.Write("s.jsonl",
                                       "{\"until\":\"fade_out_completed\",\"timeout_s\":5}\n"
                                       "{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n"
                                       "{\"frames\":5}\n"
                                       "{\"pointer\":\"down\",\"x\":270,\"y\":300}\n"
                                       "{\"seconds\":0.2}\n"
                                       "{\"pointer\":\"up\",\"x\":270,\"y\":300}\n"
                                       "{\"frames\":2}\n");
  const auto result = RunTumblekin(
      Args({"--script", script, "--trace", dir.File("t.jsonl"), "--screenshot", dir.File("shot.png"), "--seed", "3"}));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const auto lines = testing_support::ReadLines(dir.File("t.jsonl"));
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), HasSubstr("\"event\":\"run_ended\""));

  const Image shot = LoadPng(dir.File("shot.png"));
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  // The sky (the camera's background at the horizon, towards skyTop above it) in the top
  // corners...
  const Rgb sky = Bytes(LEVEL1_HORIZON);
  EXPECT_TRUE(OnSky(shot.At(2, 2)));
  EXPECT_TRUE(OnSky(shot.At(537, 2)));
  // ...the lower half covered by the ground and the shapes on it, which are not sky...
  int scene = 0, bright = 0;
  for (int row = 480; row < 960; row += 4) {
    for (int x = 0; x < 540; x += 4) {
      const Rgb c = shot.At(x, row);
      if (!Near(c, sky, 12)) ++scene;
    }
  }
  EXPECT_GT(scene, 120 * 135 * 8 / 10);
  // ...and the level's white world-space label above the track.
  for (int row = 0; row < 480; ++row) {
    for (int x = 0; x < 540; ++x) {
      const Rgb c = shot.At(x, row);
      if (c.r > 230 && c.g > 230 && c.b > 230) ++bright;
    }
  }
  EXPECT_GT(bright, 300);
}

TEST_P(WindowedRunTest, ScreenshotStepsWriteTheFrameDrawnAfterThem) {
  const std::string script = dir.Write("s.jsonl",
                                       "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n"
                                       "{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n"
                                       "{\"screenshot\":\"" +
                                           dir.File("level.png") +
                                           "\"}\n"
                                           "{\"frames\":1}\n"
                                           "{\"invoke\":\"GameManager.OpenSuccessPopup\"}\n"
                                           "{\"seconds\":2}\n"
                                           "{\"screenshot\":\"" +
                                           dir.File("popup.png") +
                                           "\"}\n"
                                           "{\"frames\":1}\n");
  const auto result = RunTumblekin(Args({"--script", script}));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const Image level = LoadPng(dir.File("level.png"));
  const Image popup = LoadPng(dir.File("popup.png"));
  ASSERT_EQ(level.width, 540);
  ASSERT_EQ(popup.width, 540);
  // The popup's panel (0.11, 0.12, 0.2, nearly opaque) covers the middle of the screen only
  // once opened, by the side of its texts.
  const Rgb panel = Bytes({0.11f, 0.12f, 0.2f});
  EXPECT_FALSE(Near(level.At(60, 480), panel, 12));
  EXPECT_TRUE(Near(popup.At(60, 480), panel, 8));
  // The sky shows through the popup's dim (black at 0.45), darker than without it.
  EXPECT_TRUE(OnSky(level.At(2, 2)));
  EXPECT_TRUE(OnSky(popup.At(2, 2), 0.55f));

  // A screenshot step that ends the script, or comes just before quit, waits for its frame:
  // the shot is of the frame on screen.
  const std::string inPlay =
      "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n";
  for (const char* end : {"", "{\"quit\":true}\n"}) {
    SCOPED_TRACE(std::string("after the shot: ") + end);
    const std::string file = dir.File(*end ? "before-quit.png" : "last.png");
    const auto ended =
        RunTumblekin(Args({"--script", dir.Write("last.jsonl", inPlay + "{\"screenshot\":\"" + file + "\"}\n" + end)}));
    ASSERT_EQ(ended.exitCode, 0) << ended.output;
    const Image last = LoadPng(file);
    ASSERT_EQ(last.width, 540);
    EXPECT_TRUE(OnSky(last.At(2, 2)));
  }
}

TEST_P(WindowedRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  const auto result = RunTumblekin(Args({"--frames", "2", "--screenshot", dir.File("no/such/folder/shot.png")}));
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_THAT(result.output, HasSubstr("shot.png"));
}

INSTANTIATE_TEST_SUITE_P(Api, WindowedRunTest, ::testing::Values(false, true), ApiName);

TEST(WindowedRun, AScreenshotNeedsAWindow) {
  ScratchDir dir;
  const auto result = RunTumblekin({"--headless", "--frames", "2", "--screenshot", dir.File("shot.png")});
  EXPECT_EQ(result.exitCode, 2) << result.output;
  EXPECT_THAT(result.output, HasSubstr("--screenshot"));
}

}  // namespace

}  // namespace render_tests
