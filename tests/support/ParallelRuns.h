#pragma once
// Game runs for end-to-end tests, each a process of its own with a scratch folder of its
// own, a few side by side: a test that runs many screens waits for the slowest few at a
// time, not for each in turn.

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "support/Process.h"

namespace testing_support {

class ParallelRuns {
 public:
  // Makes a run's command line from its own scratch folder (its settings store, script,
  // trace all go there).
  using Args = std::function<std::vector<std::string>(const ScratchDir&)>;

  explicit ParallelRuns(std::size_t sideBySide = 3) : sideBySide_(sideBySide) {}
  ParallelRuns(const ParallelRuns&) = delete;
  ParallelRuns& operator=(const ParallelRuns&) = delete;
  // Waits for every run started (their folders go only after their processes end).
  ~ParallelRuns() = default;

  // Adds a run (started at once while fewer than sideBySide are started); returns its index.
  std::size_t Add(const Args& args);
  std::size_t size() const { return runs_.size(); }
  // Waits for run n to end and starts the runs after it up to sideBySide ahead. Each run's
  // result can be asked once; take them in order to keep sideBySide going.
  ProcessResult Result(std::size_t n);
  // Run n's scratch folder: its trace and files, read after its Result.
  const ScratchDir& Dir(std::size_t n) const { return runs_.at(n)->dir; }

 private:
  struct Run {
    ScratchDir dir;
    std::vector<std::string> args;
    std::future<ProcessResult> result;  // last: destroyed (waited for) before the folder goes
  };
  void StartUpTo(std::size_t end);

  std::size_t sideBySide_;
  std::size_t started_ = 0;
  std::vector<std::unique_ptr<Run>> runs_;
};

}  // namespace testing_support
