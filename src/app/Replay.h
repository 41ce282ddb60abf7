#pragma once
// Replay: a recorded run, as JSON lines — what --record writes and --replay plays back.
//
//   {"replay":1,"build":"0.1.0 (a1b2c3d)","seed":7,"size":[540,960],"headless":true,
//    "options":{"debugDemo":false,...},"prefs":{"UserData":["s","{\"currentLevel\":3}"],...}}
//   {"f":0,"e":[["p",0,"down",270,480],["k",107,true],["t","ab"]]}
//   {"f":1,"dt":0.0171}
//   {"h":60,"hash":"9f2c...","parts":{"figure":"...","health":"...","random":"...","level":"...","frame":"..."}}
//   {"end":600}
//
// The header holds what the run started from: the build, the seed, the screen, the options
// that change what the game does, and every stored setting with its type (the store the
// run was recorded on). Then, for every frame that received something, or that a window
// measured, a frame line: its index (frames counted from 0 before it ran), its measured
// length in seconds ("dt"; a headless frame has none: it is exactly 1/60 s) and its input
// in the order the game took it; every 60 frames a line of the
// state's hash; at a clean end, the number of frames. A run killed while recording leaves
// a file without an end line, which plays up to the last frame written.
//
// Events: ["p", id, "down"|"move"|"up", x, y] a pointer; ["k", code, down] a key;
// ["t", text] typed text; ["w", dx, dy] the wheel; ["pause", paused] the application
// pause; ["size", w, h] the screen; ["press", caption], ["invoke", "Type.Method"] and
// ["load", scene] what a script did to the game directly; ["clip", text] what a read of
// the clipboard gave.
//
// Reading never trusts the file: anything that is not a replay, is cut short before its
// header, is larger than MAX_BYTES, nests too deep or holds a member of the wrong kind is
// an error naming the line; a last line cut short by a kill is left out.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Math.h"
#include "platform/base/Result.h"
#include "platform/data/StoredValue.h"
#include "platform/runtime/Input.h"

namespace app {

struct ReplayEvent {
  enum class Kind { Pointer, Key, Text, Wheel, Pause, Size, Press, Invoke, Load, Clipboard };
  Kind kind = Kind::Pointer;
  int id = 0;     // pointer id, key code, or width
  int value = 0;  // height (size)
  platform::PointerPhase phase = platform::PointerPhase::Move;
  bool flag = false;                 // key down, paused
  platform::Vector2 position{0.0f};  // pointer position, wheel delta
  std::string text;                  // text, caption, method, scene, clipboard
};

struct ReplayFrame {
  std::int64_t frame = 0;
  std::optional<float> dt;  // a window's measured length; none for a headless frame (1/60 s exactly)
  std::vector<ReplayEvent> events;
};

struct ReplayHash {
  std::int64_t frame = 0;
  std::string hash;
  std::vector<std::pair<std::string, std::string>> parts;  // name, hash of that part
};

struct ReplayOptions {
  bool debugDemo = false;
  bool debugMenu = false;
  std::string platform;
  std::string trackingAnswer = "notdetermined";
  float dpi = 160.0f;             // the screen's density the run had
  std::array<int, 4> safeArea{};  // top, right, bottom, left, pixels
};

struct Replay {
  static constexpr int FORMAT = 1;
  static constexpr std::size_t MAX_BYTES = 256u << 20;      // a file larger is refused
  static constexpr std::size_t MAX_LINE_BYTES = 16u << 20;  // and so is a line longer

  std::string build;
  std::uint32_t seed = 0;
  int width = 0, height = 0;
  bool headless = true;
  ReplayOptions options;
  std::vector<std::pair<std::string, platform::StoredValue>> prefs;
  std::vector<ReplayFrame> frames;  // in frame order
  std::vector<ReplayHash> hashes;   // in frame order
  std::optional<std::int64_t> end;  // absent when the recording was killed
  bool cutShort = false;            // its last line was cut short and left out

  // The frames it plays: its end, or up to the last frame it wrote.
  std::int64_t FrameCount() const;

  // Reads a replay from its text; `name` (the file) starts every message.
  static platform::Result<Replay> Read(std::string_view text, const std::string& name);

  // The lines of a replay, each ending in '\n'.
  static std::string HeaderLine(const Replay& header);
  static std::string FrameLine(const ReplayFrame& frame);
  static std::string HashLine(const ReplayHash& hash);
  static std::string EndLine(std::int64_t frames);
};

}  // namespace app
