/*
 * Starts game runs in index order, each on its own async thread, with started_ marking the next to
 * launch.
 */
#include "support/ParallelRuns.h"

#include <algorithm>
#include <stdexcept>

namespace testing_support {

std::size_t ParallelRuns::Add(const Args& args) {
  auto run = std::make_unique<Run>();
  run->args = args(run->dir);
  runs_.push_back(std::move(run));
  StartUpTo(sideBySide_);
  return runs_.size() - 1;
}

ProcessResult ParallelRuns::Result(std::size_t n) {
  if (n >= runs_.size()) throw std::out_of_range("no such run");
  // Run n needs a future before the wait: with three side by side, asking for run 5 first starts 3
  // to 5.
  StartUpTo(n + 1);
  ProcessResult result = runs_[n]->result.get();
  StartUpTo(n + 1 + sideBySide_);
  return result;
}

void ParallelRuns::StartUpTo(std::size_t end) {
  for (end = std::min(end, runs_.size()); started_ < end; ++started_) {
    // This reference survives growth of runs_, which holds pointers.
    Run& run = *runs_[started_];
    run.result = std::async(std::launch::async, [&run] { return RunTumblekin(run.args); });
  }
}

}  // namespace testing_support
