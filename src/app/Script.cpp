/*
 * Turns the text of a script into checked steps. Load guards the file access and the size, then
 * passes the text to Parse, which goes line by line and stops at the first bad one, so the caller
 * gets a complete script or an error. The step kinds come from the caller, which therefore must
 * register them first. Values inside a step are left for the player to check.
 */
#include "app/Script.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/JsonText.h"

namespace app {

namespace {
constexpr int MAX_STEP_NESTING = 16;
constexpr std::size_t MAX_SCRIPT_BYTES = 16u << 20;
}  // namespace

platform::Result<Script> Script::Load(const std::string& path, const std::set<std::string>& kinds) {
  using R = platform::Result<Script>;
  std::error_code ec;
  // Opening a folder as a stream can succeed on some systems, so it is tested for separately.
  const bool folder = std::filesystem::is_directory(path, ec);
  std::ifstream in(path, std::ios::binary);
  if (folder || !in) {
    return R::Fail("cannot open the script " + path + ": " + (folder ? "it is a folder" : std::strerror(errno)),
                   platform::ErrorKind::CannotOpen);
  }
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().size() > MAX_SCRIPT_BYTES) return R::Fail(path + ": larger than 16 MiB");
  return Parse(text.str(), path, kinds);
}

platform::Result<Script> Script::Parse(const std::string& text, const std::string& source,
                                       const std::set<std::string>& kinds) {
  Script script;
  script.source_ = source;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  // Captures number by reference, so each message carries the line being read at that moment.
  auto fail = [&](const std::string& what) {
    return platform::Result<Script>::Fail(source + ":" + std::to_string(number) + ": " + what);
  };
  while (std::getline(lines, line)) {
    ++number;
    // Lets files with Windows line ends through.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    // Skipped lines still count in number, so messages match the file. A '#' may follow spaces or
    // tabs.
    if (first == std::string::npos || line[first] == '#') continue;
    if (!platform::JsonNestingWithin(line, MAX_STEP_NESTING)) return fail("nested too deeply");
    auto value = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return fail("not valid JSON");
    if (!value.is_object()) return fail("a step must be a JSON object");
    std::string kind;
    // Members arrive sorted by name, so for {"hold":"Up","frames":10} "frames" is met first and
    // "hold" then takes its place.
    for (const auto& [key, member] : value.items()) {
      if (!kinds.count(key)) continue;
      // "frames" is also the member of a step that lasts some frames ({"hold":..,"frames":N}).
      if (key == "frames" && kind == "hold") continue;
      if (kind == "frames" && key == "hold") {
        kind = key;
        continue;
      }
      if (!kind.empty()) return fail("names two steps, '" + kind + "' and '" + key + "'");
      kind = key;
    }
    if (kind.empty()) {
      std::string known;
      for (const auto& k : kinds) known += (known.empty() ? "" : ", ") + k;
      return fail("no known step in " + value.dump() + " (known: " + known + ")");
    }
    script.steps_.push_back({number, kind, std::move(value)});
  }
  return platform::Result<Script>::Ok(std::move(script));
}

void Script::Append(Script&& more) {
  // Appended steps keep the line numbers of their own text.
  for (auto& step : more.steps_) steps_.push_back(std::move(step));
  more.steps_.clear();
}

}  // namespace app
