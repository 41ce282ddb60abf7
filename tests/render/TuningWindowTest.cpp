// The game's tuning page in a window, on OpenGL and OpenGL ES: a contrast of 50 typed into the
// menu, copied to the system clipboard, typed over and pasted back, changes the drawn level as
// the post-processing formula says.

#include <gtest/gtest.h>
#include <stb_image.h>

#include "render/RenderFixture.h"
#include "support/Process.h"
#include "support/VirtualDisplay.h"

using testing_support::ScratchDir;

namespace render_tests {

namespace {

// The parameter picks the graphics API: true adds --gles to the run. A single scripted run does
// all the work and leaves two pictures and a trace in the scratch folder; the test then checks the
// trace for the pasted value and compares one sky pixel between the pictures.
class TuningWindowTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (const std::string why = testing_support::EnsureDisplay(); !why.empty()) GTEST_SKIP() << why;
  }
  ScratchDir dir;
};

TEST_P(TuningWindowTest, AContrastOfFiftyPastedFromTheSystemClipboardStretchesTheSceneAroundMidGrey) {
  const std::string shot = "{\"screenshot\":\"";
  // The order of the steps matters. The first picture is taken before the menu opens and the
  // second after it closes, so the menu should be in neither. Contrast is two pages on from where
  // the menu opens, and the copy and paste buttons are one page back from it. The 0 typed between
  // copy and paste makes the final 50 come from the clipboard, not from the first typing.
  const std::string script =
      dir.Write("s.jsonl",
                "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n{\"press\":\"Tap to play\"}\n{\"seconds\":1}\n" +
                    shot + dir.File("before.png") +
                    "\"}\n{\"frames\":2}\n{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"frames\":1}\n"
                    "{\"invoke\":\"ReziDozivPage.NextPage\"}\n{\"frames\":1}\n{\"invoke\":\"ReziDozivPage.NextPage\"}\n"
                    "{\"frames\":1}\n{\"type\":\"50\",\"into\":\"Contrast\"}\n{\"frames\":3}\n"
                    "{\"invoke\":\"ReziDozivPage.PrevPage\"}\n{\"frames\":1}\n{\"press\":\"Copy Settings\"}\n"
                    "{\"invoke\":\"ReziDozivPage.NextPage\"}\n{\"frames\":1}\n{\"type\":\"0\",\"into\":\"Contrast\"}\n"
                    "{\"frames\":3}\n{\"invoke\":\"ReziDozivPage.PrevPage\"}\n{\"frames\":1}\n"
                    "{\"press\":\"Paste Settings\"}\n{\"frames\":1}\n"
                    "{\"invoke\":\"DebugMenu.CloseDebug\"}\n{\"frames\":2}\n" +
                    shot + dir.File("after.png") + "\"}\n{\"frames\":2}\n{\"dump\":\"prefs\"}\n");
  std::vector<std::string> args = {"--prefs", dir.File("p.db"), "--script", script, "--trace", dir.File("t.jsonl")};
  if (GetParam()) args.push_back("--gles");
  const auto result = testing_support::RunTumblekin(args);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string trace = testing_support::ReadFile(dir.File("t.jsonl"));
  EXPECT_NE(trace.find(R"("DebugFloatContrast":50)"), std::string::npos) << "the last dump holds the pasted value";
  EXPECT_EQ(trace.find("Couldn't parse the clipboard"), std::string::npos);

  int w = 0, h = 0, n = 0;
  // The last argument asks for three channels whatever the file holds, which the pixel arithmetic
  // below relies on. A failed load gives null, hence the assert before the first read.
  unsigned char* before = stbi_load(dir.File("before.png").c_str(), &w, &h, &n, 3);
  unsigned char* after = stbi_load(dir.File("after.png").c_str(), &w, &h, &n, 3);
  ASSERT_TRUE(before && after);
  auto at = [&](const unsigned char* image, int x, int row) {
    // Rows count from the top, three bytes a pixel: in a picture 540 wide, x 5 in row 10 starts at
    // byte (10 * 540 + 5) * 3 = 16215.
    const unsigned char* p =
        image + (static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3;
    return Rgb{p[0], p[1], p[2]};
  };
  // The sky at the top left corner, which the camera's motion does not change:
  // c' = (c - 0.5) * (1 + 50 / 100) + 0.5 on every channel.
  const Rgb sky = at(before, 5, 10);
  // A channel of 200 is 0.784, stretched to 0.926, or about 236; one of 128 stays at about 128.
  auto stretched = [](int c) { return (c / 255.0f - 0.5f) * 1.5f + 0.5f; };
  const Rgb expected = Bytes({stretched(sky.r), stretched(sky.g), stretched(sky.b)});
  EXPECT_TRUE(Near(at(after, 5, 10), expected)) << ToString(sky);
  // Close to mid-grey the stretch barely shows: 120 only moves to about 116, which the check above
  // could take for no change. This one asks for a difference that can't be missed.
  EXPECT_FALSE(Near(at(after, 5, 10), sky, 8)) << "the picture changed";
  stbi_image_free(before);
  stbi_image_free(after);
}

INSTANTIATE_TEST_SUITE_P(Api, TuningWindowTest, ::testing::Values(false, true), ApiName);

}  // namespace

}  // namespace render_tests
