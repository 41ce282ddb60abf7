/*
 * Turns the command line into an Options value in two stages. First each option is bound to a
 * field, with its checks attached, and a single parse fills them all or fails with a message. Then
 * come the rules that involve two options at once, and the two compound values, size and safe
 * area, are split from local strings into their number fields. Fields of options that were not
 * given keep the defaults they had on entry.
 */
#include "app/Options.h"

#include <cstdio>
#include <cstdlib>
#include <regex>

#include <CLI/CLI.hpp>

#include "app/StepNumbers.h"
#include "platform/runtime/BuildInfo.h"

namespace app {

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options) {
  CLI::App cli{"Tumblekin: a ragdoll runner. Without --headless it opens a window."};
  cli.set_version_flag("--version", "tumblekin " + platform::BuildInfo::text());
  cli.add_flag("--headless", options.headless, "Run without a window: every frame is 1/60 s of game time");
  cli.add_flag("--gles", options.gles, "Use OpenGL ES 3.0 instead of OpenGL 3.3 core");
  cli.add_option("--frames", options.frames, "Stop after N frames")
      ->check(CLI::Range(1, static_cast<int>(MAX_RUN_FRAMES)));
  cli.add_option("--seed", options.seed, "Seed of the engine's random generator (default: from the clock)")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            // A validator returns an empty string to accept and a message to refuse, so an empty
            // --seed gets this explanation instead of reaching the number conversion.
            return value.empty() ? "needs a number; leave --seed out for a seed from the clock" : std::string();
          },
          "NUMBER"));
  // Files and folders are checked by the run, which exits 1 when one cannot be opened.
  cli.add_option("--script", options.script, "Feed the run with JSON-lines steps from FILE");
  cli.add_option("--trace", options.trace, "Write JSON lines of what happened to FILE");
  cli.add_option("--prefs", options.prefs, "Settings store file");
  cli.add_option("--assets", options.assets,
                 "Folder of scenes, prefabs and level lists (default: ./assets, else an assets folder in the "
                 "executable's folder or one or two folders above it)");
  cli.add_option("--clipboard", options.clipboard,
                 "Clipboard kept in FILE (default: memory headless, the system clipboard in a window)");
  cli.add_flag("--debug-demo", options.debugDemo,
               "Add the debug menu's demonstration pages, whose items log every change at error level");
  cli.add_flag("--debug-menu", options.debugMenu, "Open the debug menu at start, once its pages are built");
  cli.add_option("--screenshot", options.screenshot, "Windowed: write a PNG of the last frame to FILE");
  cli.add_option("--platform", options.platform, "The platform the game believes it runs on")
      ->check(CLI::IsMember({"desktop", "android", "ios"}));
  cli.add_option("--autoplay", options.autoplay,
                 "Let the bot play with pointer input, level after level: win, lose, alternate or off")
      ->check(CLI::IsMember({"win", "lose", "alternate", "off"}));
  cli.add_option("--tracking-answer", options.trackingAnswer,
                 "What the tracking-authorisation prompt answers (default notdetermined)")
      ->check(CLI::IsMember({"notdetermined", "restricted", "denied", "authorized"}));
  cli.add_option("--record", options.record, "Write a replay of the run (every input, frame by frame) to FILE");
  cli.add_option("--replay", options.replay,
                 "Play the replay in FILE back in place of live input, with its seed, size and settings; exit 4 "
                 "when it does not play the same");
  // CLI11 keeps a reference to this string and fills it during cli.parse, so it must stay in scope
  // until then; safeArea below is bound the same way.
  std::string size;
  cli.add_option("--size", size, "Screen size in pixels, WxH (default 540x960)")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            // One to five digits with no leading zero bounds each side to 1..99999: "0x960" is
            // refused, and the std::stoi calls at the end can neither throw nor overflow.
            static const std::regex pattern("([1-9][0-9]{0,4})x([1-9][0-9]{0,4})");
            return std::regex_match(value, pattern) ? std::string() : "expected WxH, such as 540x960";
          },
          "WxH"));
  cli.add_option("--render-scale", options.renderScale,
                 "Windowed: draw the 3D scene at S of the screen's width and height, 0 < S <= 1, scaled up under "
                 "the full-resolution UI (default: at most 1.2 million scene pixels)")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            // A number in (0, 1]: CLI::Range would let 0 through, and the conversion below
            // would take "0.5x" for 0.5.
            char* end = nullptr;
            const float scale = std::strtof(value.c_str(), &end);
            // The end pointer must reach the end of the value: for "0.5x" strtof stops at the x,
            // so the text is refused. "nan" does convert, but fails the comparison with 0 below.
            const bool number = !value.empty() && end == value.c_str() + value.size();
            return number && scale > 0.0f && scale <= 1.0f ? std::string()
                                                           : "expected a number above 0 and at most 1, such as 0.75";
          },
          "S"));
  cli.add_option("--dpi", options.dpi,
                 "Pixel density of the screen, dots per inch (default: the display's; 160 headless)")
      ->check(CLI::Range(10.0f, 2000.0f));
  std::string safeArea;
  cli.add_option("--safe-area", safeArea,
                 "Pixels kept clear of a notch or system bar at the top, right, bottom and left edges: T,R,B,L")
      ->check(CLI::Validator(
          [](std::string& value) -> std::string {
            // Exactly four unsigned numbers of at most five digits, so the sscanf below fills all
            // four fields and none overflows an int.
            static const std::regex pattern("[0-9]{1,5},[0-9]{1,5},[0-9]{1,5},[0-9]{1,5}");
            return std::regex_match(value, pattern) ? std::string() : "expected T,R,B,L in pixels, such as 88,0,34,0";
          },
          "T,R,B,L"));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version also arrive here as exceptions, with exit code 0; CLI11's various error
    // codes are all folded into 2.
    const int code = cli.exit(e);  // prints the help text or the error
    return code == 0 ? 0 : 2;
  }
  if (options.headless && !options.screenshot.empty()) {
    std::fprintf(stderr, "--screenshot needs a window: it cannot be used with --headless\n");
    return 2;
  }
  // The test is for a value being present, so even --autoplay off is refused together with
  // --replay.
  if (!options.replay.empty() && (!options.script.empty() || !options.autoplay.empty() || !options.record.empty())) {
    std::fprintf(stderr, "--replay plays recorded input: it cannot be used with --script, --autoplay or --record\n");
    return 2;
  }
  // The order is top, right, bottom, left: "88,0,34,0" gives safeTop 88, safeRight 0, safeBottom
  // 34 and safeLeft 0.
  if (!safeArea.empty()) {
    std::sscanf(safeArea.c_str(), "%d,%d,%d,%d", &options.safeTop, &options.safeRight, &options.safeBottom,
                &options.safeLeft);
  }
  if (!size.empty()) {
    // The pattern guarantees exactly one x: in "540x960" it is at index 3, so the width is read
    // from "540" and the height from "960".
    const auto x = size.find('x');
    options.width = std::stoi(size.substr(0, x));
    options.height = std::stoi(size.substr(x + 1));
  }
  return std::nullopt;
}

}  // namespace app
