#pragma once
// Script: the steps of a scripted run, one JSON object per line.
//
// A step is named by the one member that matches a registered step kind
// ({"frames":N}, {"pointer":"down","x":X,"y":Y}, ...), except that "frames" beside "hold"
// is that step's member ({"hold":"Up","frames":10}); blank lines and lines starting with
// '#' are skipped. Loading checks the JSON and the step kind of every line, so a bad
// script is refused before the run begins, with the line named.

#include <deque>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/Result.h"

namespace app {

struct ScriptStep {
  int line = 0;          // 1-based line in the file
  std::string kind;      // the step's name
  nlohmann::json value;  // the whole object
};

class Script {
 public:
  // Fails with "FILE:LINE: what is wrong" when the script cannot be used; the kind is
  // CannotOpen when the file could not be read at all.
  static platform::Result<Script> Load(const std::string& path, const std::set<std::string>& kinds);
  static platform::Result<Script> Parse(const std::string& text, const std::string& source,
                                        const std::set<std::string>& kinds);

  const std::string& source() const { return source_; }
  // Steps stay where they are when more are appended (a deque), so a step in progress
  // can be pointed at while a page adds steps.
  const std::deque<ScriptStep>& steps() const { return steps_; }
  // The steps of more, after these.
  void Append(Script&& more);

 private:
  std::string source_;
  std::deque<ScriptStep> steps_;
};

}  // namespace app
