#pragma once
// Runs the tumblekin executable (path from $TUMBLEKIN_BINARY) for end-to-end tests, and
// makes scratch folders that are removed afterwards.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;   // -1 when it did not exit normally (a signal)
  std::string output;  // standard output and standard error, interleaved
};

// Runs with XDG_DATA_HOME set to a fresh folder, removed afterwards: without --prefs, a run
// starts with an empty settings store. The variables named in unset are removed from its
// environment.
ProcessResult RunTumblekin(const std::vector<std::string>& args, const std::vector<std::string>& unset = {});
std::string TumblekinBinary();
std::string AssetsFolder();

// Whether pred holds within limit, asked every poll. The default limit is far above an idle
// machine's need, so that a loaded or sanitized run does not fail on it.
bool Eventually(const std::function<bool()>& pred, std::chrono::seconds limit = std::chrono::seconds(60),
                std::chrono::milliseconds poll = std::chrono::milliseconds(2));

// What a run killed mid-way came to: whether ready held before the kill, and whether the
// run ended by the kill (it had not exited on its own).
struct KilledRun {
  bool ready = false;
  bool killed = false;
};
// Starts the game with args (its output thrown away), waits until ready holds (within
// limit), then kills it with SIGKILL and reaps it: what a process killed mid-run leaves.
KilledRun KillTumblekinWhen(const std::vector<std::string>& args, const std::function<bool()>& ready,
                            std::chrono::seconds limit = std::chrono::seconds(60));

// A new empty folder, removed with everything in it when the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  std::filesystem::path path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }
  // Writes text to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& text) const;

 private:
  std::filesystem::path path_;
};

std::string ReadFile(const std::string& path);
std::vector<std::string> ReadLines(const std::string& path);

}  // namespace testing_support
