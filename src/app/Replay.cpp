/*
 * Turns a replay into JSON lines and back. Replay::Read cuts the text into lines, parses each, and
 * hands the first non-empty one to ReadHeader and the later ones to ReadLine, which calls
 * ReadEvent for each input event; an error in a line carries the file's name and the line number.
 * HeaderLine, FrameLine, HashLine and EndLine build the same lines by hand, each ending in a
 * newline. The two directions share no table of names, so a member or event kind changed in one
 * must be changed in the other.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/JsonText.h"

namespace app {

using nlohmann::json;
using platform::Result;
using platform::StoredValue;

namespace {

constexpr int MAX_NESTING = 8;             // the deepest a line of ours goes is 4
constexpr int MAX_SCREEN = 16384;          // pixels, either side
constexpr float MAX_FRAME_SECONDS = 1.0f;  // the engine caps a frame at a third of this
// 2^40 frames is some 580 years at 60 a second, and far enough below the 64-bit limit that
// FrameCount can add 1 without overflow.
constexpr std::int64_t MAX_FRAME = 1LL << 40;

// Every phase other than Down and Up is written as "move"; ReadEvent maps the three words back.
const char* PhaseName(platform::PointerPhase phase) {
  switch (phase) {
    case platform::PointerPhase::Down: return "down";
    case platform::PointerPhase::Up: return "up";
    default: return "move";
  }
}

void AppendFloat(std::string& out, float v) { platform::AppendJsonFloat(out, v); }

// Reads one line's members, failing with the line's number and the member's name.
class LineReader {
 public:
  LineReader(const std::string& name, std::size_t line) : where_(name + ":" + std::to_string(line) + ": ") {}

  std::string Fail(const std::string& what) const { return where_ + what; }

  // Takes whole numbers only, with min and max included: 2.0 is a floating-point value to the JSON
  // library and is refused. The output is written on success alone.
  bool Int(const json& value, std::int64_t min, std::int64_t max, std::int64_t& out) const {
    if (value.is_number_integer()) {
      // A number above INT64_MAX is clamped to it, since a plain cast would wrap to a negative
      // one. For a pointer id, 2^63 becomes 2^63 - 1 and fails the 0..255 check as it should.
      const auto v = value.is_number_unsigned()
                         ? static_cast<std::int64_t>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT64_MAX))
                         : value.get<std::int64_t>();
      if (v < min || v > max) return false;
      out = v;
      return true;
    }
    return false;
  }
  // Accepts integers as well as fractions. The bound 3.4e38 is just under the largest float, so
  // the narrowing cast cannot produce infinity.
  bool Float(const json& value, float& out) const {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 3.4e38) return false;
    out = static_cast<float>(v);
    return true;
  }

 private:
  std::string where_;
};

// Returns nullopt on success and the message otherwise. After a failure the event may be half
// filled, and ReadLine drops it together with its frame.
std::optional<std::string> ReadEvent(const json& e, const LineReader& r, ReplayEvent& out) {
  using Kind = ReplayEvent::Kind;
  if (!e.is_array() || e.empty() || !e[0].is_string()) return r.Fail("an event is an array that starts with its kind");
  const std::string kind = e[0].get<std::string>();
  const auto size = e.size();
  std::int64_t a = 0, b = 0;
  if (kind == "p") {
    // The size is tested first in every branch, because indexing a const JSON array past its end
    // is undefined. As an example, ["p",0,"down",270,480] gives id 0, phase Down and position
    // (270, 480).
    if (size != 5 || !r.Int(e[1], 0, 255, a) || !e[2].is_string() || !r.Float(e[3], out.position.x) ||
        !r.Float(e[4], out.position.y)) {
      return r.Fail("a pointer event is [\"p\", id 0..255, \"down\"|\"move\"|\"up\", x, y]");
    }
    const std::string phase = e[2].get<std::string>();
    if (phase == "down") {
      out.phase = platform::PointerPhase::Down;
    } else if (phase == "up") {
      out.phase = platform::PointerPhase::Up;
    } else if (phase == "move") {
      out.phase = platform::PointerPhase::Move;
    } else {
      return r.Fail("a pointer's phase is \"down\", \"move\" or \"up\", not \"" + phase + "\"");
    }
    out.kind = Kind::Pointer;
    out.id = static_cast<int>(a);
  } else if (kind == "k") {
    if (size != 3 || !r.Int(e[1], 1, 511, a) || !e[2].is_boolean())
      return r.Fail("a key event is [\"k\", code 1..511, down]");
    out.kind = Kind::Key;
    out.id = static_cast<int>(a);
    out.flag = e[2].get<bool>();
  } else if (kind == "w") {
    if (size != 3 || !r.Float(e[1], out.position.x) || !r.Float(e[2], out.position.y)) {
      return r.Fail("a wheel event is [\"w\", dx, dy]");
    }
    // The two wheel deltas travel in the position field, dx as x and dy as y.
    out.kind = Kind::Wheel;
  } else if (kind == "pause") {
    if (size != 2 || !e[1].is_boolean()) return r.Fail("a pause event is [\"pause\", paused]");
    out.kind = Kind::Pause;
    out.flag = e[1].get<bool>();
  } else if (kind == "size") {
    if (size != 3 || !r.Int(e[1], 1, MAX_SCREEN, a) || !r.Int(e[2], 1, MAX_SCREEN, b)) {
      return r.Fail("a size event is [\"size\", width, height], each 1.." + std::to_string(MAX_SCREEN));
    }
    out.kind = Kind::Size;
    // A size event has no fields of its own: the width goes in id and the height in value, and
    // FrameLine writes them in that order.
    out.id = static_cast<int>(a);
    out.value = static_cast<int>(b);
  } else {
    // These kinds share one shape, the kind followed by a single string, so one table and one
    // check serve them all. The words must match the names table in FrameLine.
    static const std::pair<const char*, Kind> textKinds[] = {{"t", Kind::Text},
                                                             {"press", Kind::Press},
                                                             {"invoke", Kind::Invoke},
                                                             {"load", Kind::Load},
                                                             {"clip", Kind::Clipboard}};
    const auto* found =
        std::find_if(std::begin(textKinds), std::end(textKinds), [&](const auto& k) { return kind == k.first; });
    if (found == std::end(textKinds)) return r.Fail("unknown event kind \"" + kind + "\"");
    if (size != 2 || !e[1].is_string()) return r.Fail("a \"" + kind + "\" event is [\"" + kind + "\", text]");
    out.kind = found->second;
    out.text = e[1].get<std::string>();
  }
  return std::nullopt;
}

// Fills the replay from its first line. Format, seed and size are required; build, headless,
// options and prefs may be missing and then keep the values the Replay started with. As in
// ReadEvent, nullopt means success.
std::optional<std::string> ReadHeader(const json& h, const LineReader& r, Replay& out) {
  std::int64_t v = 0;
  if (!h.is_object() || !h.contains("replay")) return r.Fail("not a replay (its first line is no replay header)");
  if (!r.Int(h["replay"], 1, 1000, v)) return r.Fail("replay: the format's version is a whole number");
  // The format is settled before any other member is looked at, so a replay in another format is
  // reported as such and not as a faulty seed or size.
  if (v != Replay::FORMAT) {
    return r.Fail("a replay of format " + std::to_string(v) + "; this build reads format " +
                  std::to_string(Replay::FORMAT));
  }
  if (auto b = h.find("build"); b != h.end()) {
    if (!b->is_string()) return r.Fail("build: expected a string");
    out.build = b->get<std::string>();
  }
  // The range is that of an unsigned 32-bit number, so the cast below loses nothing.
  if (!h.contains("seed") || !r.Int(h["seed"], 0, UINT32_MAX, v))
    return r.Fail("seed: expected a whole number 0..4294967295");
  out.seed = static_cast<std::uint32_t>(v);
  std::int64_t w = 0, hh = 0;
  // A missing size becomes a JSON null, which is not an array, so the one check below covers both
  // a missing and a malformed size.
  const json& size = h.contains("size") ? h["size"] : json();
  if (!size.is_array() || size.size() != 2 || !r.Int(size[0], 1, MAX_SCREEN, w) || !r.Int(size[1], 1, MAX_SCREEN, hh)) {
    return r.Fail("size: expected [width, height], each 1.." + std::to_string(MAX_SCREEN));
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(hh);
  if (auto headless = h.find("headless"); headless != h.end()) {
    if (!headless->is_boolean()) return r.Fail("headless: expected true or false");
    out.headless = headless->get<bool>();
  }
  if (auto o = h.find("options"); o != h.end()) {
    if (!o->is_object()) return r.Fail("options: expected an object");
    for (const auto& [key, value] : o->items()) {
      if (key == "debugDemo" || key == "debugMenu") {
        if (!value.is_boolean()) return r.Fail("options." + key + ": expected true or false");
        (key == "debugDemo" ? out.options.debugDemo : out.options.debugMenu) = value.get<bool>();
      } else if (key == "dpi") {
        if (!r.Float(value, out.options.dpi) || out.options.dpi < 1.0f || out.options.dpi > 10000.0f) {
          return r.Fail("options.dpi: a density of 1 to 10000 dots per inch");
        }
      } else if (key == "safeArea") {
        std::int64_t inset = 0;
        if (!value.is_array() || value.size() != 4)
          return r.Fail("options.safeArea: expected [top, right, bottom, left]");
        // The indices 0 to 3 are top, right, bottom and left, the order HeaderLine writes.
        for (std::size_t i = 0; i < 4; ++i) {
          if (!r.Int(value[i], 0, MAX_SCREEN, inset))
            return r.Fail("options.safeArea: insets of 0.." + std::to_string(MAX_SCREEN) + " pixels");
          out.options.safeArea[i] = static_cast<int>(inset);
        }
      } else if (key == "platform" || key == "trackingAnswer") {
        // The names that --platform and --tracking-answer accept are repeated here. One added
        // there must be added here too, or a replay that carries it is refused.
        static const std::vector<std::string> platforms = {"", "desktop", "android", "ios"};
        static const std::vector<std::string> answers = {"notdetermined", "restricted", "denied", "authorized"};
        const auto& allowed = key == "platform" ? platforms : answers;
        if (!value.is_string() ||
            std::find(allowed.begin(), allowed.end(), value.get<std::string>()) == allowed.end()) {
          return r.Fail("options." + key + ": not one of the values the game knows");
        }
        (key == "platform" ? out.options.platform : out.options.trackingAnswer) = value.get<std::string>();
      }
      // Options of later builds are ignored: the build warning says the replay may differ.
    }
  }
  if (auto p = h.find("prefs"); p != h.end()) {
    if (!p->is_object()) return r.Fail("prefs: expected an object");
    // Each setting carries its type because the number alone would not tell: ["i",1] is an integer
    // setting and ["f",1] a float one. The JSON library keeps an object's members sorted by key,
    // so the settings arrive in key order whatever their order in the file.
    for (const auto& [key, value] : p->items()) {
      StoredValue stored;
      const std::string at = "prefs." + key + ": ";
      if (!value.is_array() || value.size() != 2 || !value[0].is_string()) return r.Fail(at + "expected [type, value]");
      const std::string type = value[0].get<std::string>();
      if (type == "i" && value[1].is_number_integer()) {
        stored.type = StoredValue::Type::Int;
        if (!r.Int(value[1], INT64_MIN, INT64_MAX, stored.integer)) return r.Fail(at + "an integer out of range");
      } else if (type == "f" && (value[1].is_number() || value[1].is_null())) {
        // A null under "f" is the form HeaderLine gives a setting of type Null, so it is restored
        // as Null and not as 0.
        stored.type = value[1].is_null() ? StoredValue::Type::Null : StoredValue::Type::Float;
        if (value[1].is_number()) {
          stored.real = value[1].get<double>();
          if (!std::isfinite(stored.real)) return r.Fail(at + "not a finite number");
        }
      } else if (type == "s" && value[1].is_string()) {
        stored.type = StoredValue::Type::Text;
        stored.text = value[1].get<std::string>();
      } else {
        return r.Fail(at + "expected [\"i\", integer], [\"f\", number] or [\"s\", text]");
      }
      out.prefs.emplace_back(key, std::move(stored));
    }
  }
  return std::nullopt;
}

// The line's sort is decided by the member it holds, looked for in the order f, h, end; other
// members are ignored. An entry is appended only after its whole line was read, so a failing line
// adds nothing.
std::optional<std::string> ReadLine(const json& line, const LineReader& r, Replay& out) {
  if (!line.is_object()) return r.Fail("expected an object");
  std::int64_t frame = 0;
  // With no frame read yet this is -1, which lets the first line be frame 0. Later lines must rise
  // but may leave gaps: after frame 5 both 6 and 20 are accepted, 5 is not.
  const std::int64_t after = out.frames.empty() ? -1 : out.frames.back().frame;
  if (auto f = line.find("f"); f != line.end()) {
    if (!r.Int(*f, 0, MAX_FRAME, frame) || frame <= after)
      return r.Fail("f: frames count up from 0, each line a later one");
    ReplayFrame parsed;
    parsed.frame = frame;
    if (auto dt = line.find("dt"); dt != line.end()) {
      float seconds = 0.0f;
      if (!r.Float(*dt, seconds) || seconds <= 0.0f || seconds > MAX_FRAME_SECONDS) {
        return r.Fail("dt: a frame's length in seconds, above 0 and at most 1");
      }
      parsed.dt = seconds;
    }
    if (auto events = line.find("e"); events != line.end()) {
      if (!events->is_array()) return r.Fail("e: expected an array of events");
      for (const json& e : *events) {
        ReplayEvent event;
        if (auto error = ReadEvent(e, r, event)) return error;
        parsed.events.push_back(std::move(event));
      }
    }
    out.frames.push_back(std::move(parsed));
  } else if (auto h = line.find("h"); h != line.end()) {
    ReplayHash hash;
    // Hash frames start at 1 and rise among themselves; they are not compared with the frame
    // lines. FrameCount takes the number as a count of frames, so hash 60 belongs after frame 59.
    const std::int64_t last = out.hashes.empty() ? 0 : out.hashes.back().frame;
    if (!r.Int(*h, 1, MAX_FRAME, hash.frame) || hash.frame <= last)
      return r.Fail("h: hashes count up, each a later frame");
    if (!line.contains("hash") || !line["hash"].is_string() || line["hash"].get<std::string>().empty()) {
      return r.Fail("hash: expected the state's hash");
    }
    hash.hash = line["hash"].get<std::string>();
    if (auto parts = line.find("parts"); parts != line.end()) {
      if (!parts->is_object()) return r.Fail("parts: expected an object");
      for (const auto& [name, value] : parts->items()) {
        if (!value.is_string()) return r.Fail("parts." + name + ": expected a string");
        hash.parts.emplace_back(name, value.get<std::string>());
      }
    }
    out.hashes.push_back(std::move(hash));
  } else if (auto e = line.find("end"); e != line.end()) {
    std::int64_t frames = 0;
    if (!r.Int(*e, 0, MAX_FRAME, frames) || frames <= after)
      return r.Fail("end: the number of frames, after the last frame line");
    out.end = frames;
  } else {
    return r.Fail("a line is a frame (\"f\"), a hash (\"h\") or the end (\"end\")");
  }
  return std::nullopt;
}

}  // namespace

// An end line decides the length. Without one it is the furthest point the file vouches for: a
// last frame of 41 and a last hash at 60 give max(42, 60) = 60, and a replay with neither gives 0.
std::int64_t Replay::FrameCount() const {
  if (end) return *end;
  std::int64_t last = 0;
  if (!frames.empty()) last = frames.back().frame + 1;
  if (!hashes.empty()) last = std::max(last, hashes.back().frame);
  return last;
}

// Reads the whole text or fails with a message; the size limit comes before any parsing. Only a
// broken last line is tolerated, and then cutShort tells the caller so.
Result<Replay> Replay::Read(std::string_view text, const std::string& name) {
  using R = Result<Replay>;
  if (text.size() > MAX_BYTES)
    return R::Fail(name + ": larger than " + std::to_string(MAX_BYTES >> 20) + " MiB: not a replay this game wrote");
  Replay replay;
  bool header = false;
  std::size_t lineNumber = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t newline = text.find('\n', at);
    // A last line without a newline is still read. It counts as incomplete only if it also fails
    // to parse: {"f":12} is used as usual, {"f":12 is dropped and sets cutShort.
    const bool complete = newline != std::string_view::npos;
    const std::string_view line = text.substr(at, complete ? newline - at : std::string_view::npos);
    at = complete ? newline + 1 : text.size();
    // Empty lines are counted before they are skipped, so the number in a message matches what an
    // editor shows.
    ++lineNumber;
    const LineReader r(name, lineNumber);
    if (line.empty()) continue;
    if (line.size() > MAX_LINE_BYTES) return R::Fail(r.Fail("a line longer than 16 MiB"));
    json parsed;
    // Nesting is measured on the raw text, so a line that is too deep is never parsed; it is
    // marked discarded and takes the same path as invalid JSON.
    if (platform::JsonNestingWithin(line, MAX_NESTING))
      parsed = json::parse(line, nullptr, /*allow_exceptions=*/false);
    else
      parsed = json::value_t::discarded;
    if (parsed.is_discarded()) {
      // A kill while a line was written leaves it without its end: the rest plays.
      if (!complete && header) {
        replay.cutShort = true;
        break;
      }
      return R::Fail(
          r.Fail(header ? "not valid JSON (or nested too deep)" : "not a replay: the first line is not JSON"));
    }
    if (!header) {
      if (auto error = ReadHeader(parsed, r, replay)) return R::Fail(*error);
      header = true;
      continue;
    }
    // The end line must be the last one with content; empty lines after it were skipped above.
    if (replay.end) return R::Fail(r.Fail("a line after the end line"));
    if (auto error = ReadLine(parsed, r, replay)) return R::Fail(*error);
  }
  if (!header) return R::Fail(name + ": empty: not a replay");
  return R::Ok(std::move(replay));
}

// Writes every option, even one at its default, so that playing back does not depend on what the
// defaults are then. ReadHeader reads these same names.
std::string Replay::HeaderLine(const Replay& h) {
  std::string out = "{\"replay\":" + std::to_string(FORMAT) + ",\"build\":";
  platform::AppendJsonString(out, h.build);
  out += ",\"seed\":" + std::to_string(h.seed) + ",\"size\":[" + std::to_string(h.width) + "," +
         std::to_string(h.height) + "],\"headless\":" + (h.headless ? "true" : "false");
  out += ",\"options\":{\"debugDemo\":" + std::string(h.options.debugDemo ? "true" : "false") +
         ",\"debugMenu\":" + (h.options.debugMenu ? "true" : "false") + ",\"platform\":";
  platform::AppendJsonString(out, h.options.platform);
  out += ",\"trackingAnswer\":";
  platform::AppendJsonString(out, h.options.trackingAnswer);
  out += ",\"dpi\":";
  AppendFloat(out, h.options.dpi);
  out += ",\"safeArea\":[" + std::to_string(h.options.safeArea[0]) + "," + std::to_string(h.options.safeArea[1]) + "," +
         std::to_string(h.options.safeArea[2]) + "," + std::to_string(h.options.safeArea[3]) + "]";
  out += "},\"prefs\":{";
  // A flag and not an index decides the comma, because the switch below can skip a setting with
  // continue and a skipped one must leave no comma behind.
  bool first = true;
  for (const auto& [key, value] : h.prefs) {
    std::string entry;
    switch (value.type) {
      case StoredValue::Type::Int: entry = "[\"i\"," + std::to_string(value.integer) + "]"; break;
      case StoredValue::Type::Float:
        entry = "[\"f\",";
        // A double the game never set (another program's) keeps its own precision.
        if (static_cast<double>(static_cast<float>(value.real)) == value.real) {
          AppendFloat(entry, static_cast<float>(value.real));
        } else {
          entry += json(value.real).dump();
        }
        entry += "]";
        break;
      case StoredValue::Type::Null: entry = "[\"f\",null]"; break;
      case StoredValue::Type::Text:
        entry = "[\"s\",";
        platform::AppendJsonString(entry, value.text);
        entry += "]";
        break;
      default: continue;  // a kind the game never sets and every getter ignores
    }
    if (!first) out += ",";
    first = false;
    platform::AppendJsonString(out, key);
    out += ":" + entry;
  }
  out += "}}\n";
  return out;
}

// Leaves out dt when it is unset and e when there are no events, which ReadLine accepts. Frame 3
// with key 40 pressed gives {"f":3,"e":[["k",40,true]]}.
std::string Replay::FrameLine(const ReplayFrame& f) {
  using Kind = ReplayEvent::Kind;
  std::string out = "{\"f\":" + std::to_string(f.frame);
  if (f.dt) {
    out += ",\"dt\":";
    AppendFloat(out, *f.dt);
  }
  if (!f.events.empty()) {
    out += ",\"e\":[";
    for (std::size_t i = 0; i < f.events.size(); ++i) {
      const ReplayEvent& e = f.events[i];
      if (i) out += ",";
      switch (e.kind) {
        case Kind::Pointer:
          out += "[\"p\"," + std::to_string(e.id) + ",\"" + PhaseName(e.phase) + "\",";
          AppendFloat(out, e.position.x);
          out += ",";
          AppendFloat(out, e.position.y);
          out += "]";
          break;
        case Kind::Key: out += "[\"k\"," + std::to_string(e.id) + "," + (e.flag ? "true" : "false") + "]"; break;
        case Kind::Wheel:
          out += "[\"w\",";
          AppendFloat(out, e.position.x);
          out += ",";
          AppendFloat(out, e.position.y);
          out += "]";
          break;
        case Kind::Pause: out += std::string("[\"pause\",") + (e.flag ? "true" : "false") + "]"; break;
        case Kind::Size: out += "[\"size\"," + std::to_string(e.id) + "," + std::to_string(e.value) + "]"; break;
        default: {
          // The table is indexed by the numeric value of Kind, so Text must be 2, Press 6, Invoke
          // 7, Load 8 and Clipboard 9; the blanks belong to other values. Reordering the enum
          // would write events under the wrong word, and a new text kind past 9 needs an entry
          // here and in textKinds.
          static const char* names[] = {"", "", "t", "", "", "", "press", "invoke", "load", "clip"};
          out += "[\"" + std::string(names[static_cast<int>(e.kind)]) + "\",";
          platform::AppendJsonString(out, e.text);
          out += "]";
        }
      }
    }
    out += "]";
  }
  out += "}\n";
  return out;
}

// The parts object is written even when empty. Parts keep their order here but come back from
// ReadLine sorted by name, so match them by name and not by position.
std::string Replay::HashLine(const ReplayHash& h) {
  std::string out = "{\"h\":" + std::to_string(h.frame) + ",\"hash\":";
  platform::AppendJsonString(out, h.hash);
  out += ",\"parts\":{";
  for (std::size_t i = 0; i < h.parts.size(); ++i) {
    if (i) out += ",";
    platform::AppendJsonString(out, h.parts[i].first);
    out += ":";
    platform::AppendJsonString(out, h.parts[i].second);
  }
  out += "}}\n";
  return out;
}

// Takes the number of frames, not the last index: a run of frames 0 to 41 ends with {"end":42}.
std::string Replay::EndLine(std::int64_t frames) { return "{\"end\":" + std::to_string(frames) + "}\n"; }

}  // namespace app
