/*
 * Gives end-to-end tests the means to run the game, wait for a condition and handle files.
 * RunTumblekin goes through a shell and reads the output to its end, while KillTumblekinWhen forks
 * directly, so the pid it signals is the program it started. Both take the executable from
 * TumblekinBinary.
 */
#include "support/Process.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

namespace {
// Nothing expands inside single quotes, so only the quote itself needs care: it closes the word,
// adds an escaped quote and reopens it. it's becomes 'it'\''s', and an empty argument becomes ''
// and still counts as one.
std::string Quote(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}
}  // namespace

std::string TumblekinBinary() {
  if (const char* path = std::getenv("TUMBLEKIN_BINARY")) return path;
#ifdef TUMBLEKIN_BINARY_PATH
  return TUMBLEKIN_BINARY_PATH;
#else
  return "tumblekin";
#endif
}

std::string AssetsFolder() {
  if (const char* path = std::getenv("TUMBLEKIN_ASSETS")) return path;
#ifdef TUMBLEKIN_ASSETS_PATH
  return TUMBLEKIN_ASSETS_PATH;
#else
  return "assets";
#endif
}

ProcessResult RunTumblekin(const std::vector<std::string>& args, const std::vector<std::string>& unset) {
  // A data folder of its own, so that a run without --prefs keeps its settings there and
  // never in the user's own folder, and each run starts from an empty store.
  ScratchDir data;
  std::string command = "env";
  for (const auto& name : unset) command += " -u " + Quote(name);
  // The assignment follows the -u options, so XDG_DATA_HOME is set even when unset names it.
  command += " XDG_DATA_HOME=" + Quote(data.path().string()) + " " + Quote(TumblekinBinary());
  for (const auto& a : args) command += " " + Quote(a);
  command += " 2>&1";
  ProcessResult result;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer{};
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) result.output.append(buffer.data(), n);
  // The pipe is drained before this; closing it earlier could cut off a child that is still
  // writing.
  const int status = pclose(pipe);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

// Asks pred before looking at the clock, so it is asked at least once even with a limit of zero.
bool Eventually(const std::function<bool()>& pred, std::chrono::seconds limit, std::chrono::milliseconds poll) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(poll);
  }
  return true;
}

KilledRun KillTumblekinWhen(const std::vector<std::string>& args, const std::function<bool()>& ready,
                            std::chrono::seconds limit) {
  const std::string binary = TumblekinBinary();
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(binary.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  KilledRun run;
  const pid_t child = fork();
  if (child < 0) return run;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    // _exit skips the exit handlers and stream buffers that the child copied from the test
    // process.
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) _exit(126);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  run.ready = Eventually(ready, limit, std::chrono::milliseconds(10));
  // The child is not reaped yet, so its pid cannot have been reused. If it had already exited,
  // killed stays false.
  kill(child, SIGKILL);
  int status = 0;
  if (waitpid(child, &status, 0) == child) run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  return run;
}

ScratchDir::ScratchDir() {
  std::random_device device;
  path_ = std::filesystem::temp_directory_path() / ("tumblekin-test-" + std::to_string(device()));
  std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& name, const std::string& text) const {
  const std::string file = File(name);
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the path is returned.
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
