#pragma once
// Options: the command line of the tumblekin executable.

#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  bool gles = false;
  bool debugDemo = false;                        // the debug menu's three demonstration pages
  bool debugMenu = false;                        // the debug menu open at start
  std::optional<int> frames;                     // stop after this many frames
  std::optional<std::uint32_t> seed;             // engine random; from the clock when absent
  std::string script;                            // JSON lines of steps
  std::string trace;                             // JSON lines of what happened
  std::string prefs;                             // settings store file
  std::string assets;                            // assets folder
  std::string clipboard;                         // headless clipboard file
  std::string screenshot;                        // windowed: PNG of the last frame
  std::string platform;                          // desktop, android or ios, as the game sees it
  std::string autoplay;                          // the autoplay bot's mode from the start: win, lose, alternate, off
  std::string trackingAnswer = "notdetermined";  // what the local tracking prompt answers
  std::string record;                            // write a replay of the run to this file
  std::string replay;                            // play this replay back in place of live input
  int width = 540;
  int height = 960;
  std::optional<float> renderScale;  // windowed: share of the screen's sides the 3D scene is drawn at
  std::optional<float> dpi;          // pixel density; default the display's (160 headless)
  int safeTop = 0, safeRight = 0, safeBottom = 0, safeLeft = 0;  // --safe-area T,R,B,L, pixels
};

// Parses argv. Returns an exit code when the program should stop at once (--help: 0,
// a usage error: 2, with the message printed), or nullopt to run.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options);

}  // namespace app
