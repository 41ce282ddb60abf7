// The settings store of a run: --prefs, the default file, the dump step, and a damaged file.

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/SettingsSetup.h"
#include "platform/data/SettingsStore.h"
#include "support/Process.h"

using testing::HasSubstr;
using testing_support::ReadLines;
using testing_support::RunTumblekin;
using testing_support::ScratchDir;

namespace {

// Gives the first line that carries the event, or an empty string when there is none. The match is
// on raw text, so it relies on the trace having no space after the colon.
std::string LineOf(const std::vector<std::string>& lines, const std::string& event) {
  for (const auto& line : lines) {
    if (line.find("\"event\":\"" + event + "\"") != std::string::npos) return line;
  }
  return {};
}

TEST(SettingsRun, DumpWritesEveryStoredValueToTheTrace) {
  ScratchDir dir;
  {
    // The inner block destroys this handle before the program is started on the same file.
    auto store = platform::SettingsStore::Open(dir.File("settings.db"));
    store->SetString("UserData", "{\"currentLevel\":3}");
    store->SetFloat("DebugFloatSaturation", 0.15f);
    store->SetInt("ReziDozivOpenPageNumber", 2);
  }
  const std::string script = dir.Write("s.jsonl", "{\"frames\":2}\n{\"dump\":\"prefs\"}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", script, "--trace",
                                    dir.File("t.jsonl"), "--assets", testing_support::AssetsFolder()});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string dump = LineOf(ReadLines(dir.File("t.jsonl")), "dump");
  // Members are expected in alphabetical order, not the order they were set: UserData went in
  // first and comes out last. The float must print as 0.15, without the extra digits of its
  // widened value, and the stored JSON text stays an escaped string.
  EXPECT_THAT(dump, HasSubstr(R"("prefs":{"DebugFloatSaturation":0.15,"ReziDozivOpenPageNumber":2,)"
                              R"("UserData":"{\"currentLevel\":3}")"));
}

TEST(SettingsRun, AnUnknownDumpFailsTheStepNamingWhatCanBeDumped) {
  ScratchDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"dump\":\"cats\"}\n");
  const auto result = RunTumblekin({"--headless", "--prefs", dir.File("settings.db"), "--script", script});
  EXPECT_EQ(result.exitCode, 3);
  // The 1 is the script line of the failing step, here the only one.
  EXPECT_THAT(result.output, HasSubstr(":1: dump knows only "));
  EXPECT_THAT(result.output, HasSubstr("\"camera\""));
  EXPECT_THAT(result.output, HasSubstr("\"prefs\""));
}

TEST(SettingsRun, AStoreThatIsNotReadableNeverStopsTheGame) {
  ScratchDir dir;
  const std::string prefs = dir.Write("settings.db", "garbage, not a store");
  const auto result = RunTumblekin({"--headless", "--frames", "3", "--prefs", prefs, "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string log = LineOf(ReadLines(dir.File("t.jsonl")), "log");
  EXPECT_THAT(log, HasSubstr("\"level\":\"error\""));
  EXPECT_THAT(log, HasSubstr("is not readable"));
  // A fresh store is in its place, and the old file is kept beside it.
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    // rfind with position 0 tests for a prefix, and each match adds 1.
    aside += entry.path().filename().string().rfind("settings.db.unreadable-", 0) == 0;
  }
  EXPECT_EQ(aside, 1);
  // Opened only after the folder has been counted, so this call cannot be what put the old file
  // aside.
  EXPECT_EQ(platform::SettingsStore::Open(prefs)->Count(), 0u);
}

TEST(SettingsRun, AFileSizeLimitIsAFullDiskNotADeath) {
  ScratchDir dir;
  // The store is made here, before any limit applies; the temporary handle is gone by the end of
  // the statement, ahead of the fork.
  const std::string prefs = dir.File("settings.db");
  { platform::SettingsStore::Open(prefs)->SetInt("made", 1); }
  // A held camera button writes three values a frame: the store's files pass the limit
  // within the hold. The trace goes to a pipe, which no file-size limit applies to.
  const std::string script = dir.Write("s.jsonl",
                                       "{\"until\":\"fade_out_completed\",\"timeout_s\":10}\n"
                                       "{\"invoke\":\"DebugMenu.OpenDebug\"}\n{\"frames\":1}\n"
                                       "{\"hold\":\"Up\",\"frames\":600}\n{\"quit\":true}\n");
  // Both strings are built before the fork, so the child only has to read them between fork and
  // exec.
  const std::string binary = testing_support::TumblekinBinary();
  const std::string assets = testing_support::AssetsFolder();
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Soft and hard limit are both 36864 bytes, counted for each file on its own, and they stay in
    // force across execl. Writing past the limit raises SIGXFSZ, which kills a process that
    // neither handles nor ignores it; otherwise the write fails with "File too large".
    const rlimit limit{36 * 1024, 36 * 1024};  // above SQLite's 32 KiB index, below what the hold writes
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
    // Trace and messages share one pipe, since /dev/stdout is this descriptor too.
    dup2(out[1], 1);
    dup2(out[1], 2);
    close(out[0]);
    execl(binary.c_str(), binary.c_str(), "--headless", "--prefs", prefs.c_str(), "--script", script.c_str(), "--trace",
          "/dev/stdout", "--assets", assets.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and buffered output inherited
    // from the test process; 126 and 127 tell a failed setup from the program's own exit codes.
    _exit(127);
  }
  // While the parent holds a write end, read never reports the end of the output and the loop
  // below would hang.
  close(out[1]);
  std::string output;
  char chunk[65536];
  // The pipe is drained before waitpid: a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) output.append(chunk, static_cast<std::size_t>(n));
  close(out[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(output, HasSubstr("(File too large)"));
  // Every value reported as stored is there at the next start.
  const std::string key = "\"key\":\"DebugCameraMain CameraCamPositionY\",\"value\":";
  const std::string line = "\"event\":\"prefs_set\"," + key;
  // The search runs from the end, so it finds the last value reported; the number starts right
  // after the matched text.
  const auto last = output.rfind(line);
  ASSERT_NE(last, std::string::npos);
  const float reported = std::stof(output.substr(last + line.size()));
  EXPECT_GT(reported, 0.0f);
  // A stored value above the last reported one passes, a lower one fails.
  EXPECT_GE(platform::SettingsStore::Open(prefs)->GetFloat("DebugCameraMain CameraCamPositionY"), reported);
}

// Sets an environment variable for the scope of the object, and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied because the setenv below may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, while "" leaves it set but empty.
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  // Holds nothing if the variable was unset, which the destructor restores differently from an
  // empty value.
  std::optional<std::string> old_;
};

TEST(SettingsRun, TheDefaultFileIsInTheUsersDataFolder) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins. A relative, unset or empty one falls back to .local/share
  // under HOME, and with neither variable the path is empty.
  const Case cases[] = {
      {"/data/me", "/home/me", "/data/me/tumblekin/settings.db"},
      {"relative/data", "/home/me", "/home/me/.local/share/tumblekin/settings.db"},
      {nullptr, "/home/me", "/home/me/.local/share/tumblekin/settings.db"},
      {"", "/home/me", "/home/me/.local/share/tumblekin/settings.db"},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    // Both guards end with each pass, so no case sees the variables of the one before.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(app::DefaultSettingsPath().string(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
}

TEST(SettingsRun, WithoutPrefsTheRunUsesTheDataFolder) {
  ScratchDir dir;
  const std::string script = dir.Write("s.jsonl", "{\"dump\":\"prefs\"}\n");
  ScratchDir data;
  {
    auto store = platform::SettingsStore::Open(data.path() / "tumblekin" / "settings.db");
    store->SetInt("marker", 7);
  }
  // RunTumblekin gives every run a data folder of its own; this one names its own instead.
  const auto result = RunTumblekin({"--headless", "--script", script, "--trace", dir.File("t.jsonl")});
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_THAT(LineOf(ReadLines(dir.File("t.jsonl")), "dump"), testing::Not(HasSubstr("marker")));

  // The assignment before the command sets the variable for that one process, and the quotes keep
  // paths with spaces whole.
  const std::string command = "XDG_DATA_HOME='" + data.path().string() + "' '" + testing_support::TumblekinBinary() +
                              "' --headless --script '" + script + "' --trace '" + dir.File("u.jsonl") +
                              "' >/dev/null 2>&1";
  // std::system gives a wait status; 0 means the shell ran and the program exited with 0.
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_THAT(LineOf(ReadLines(dir.File("u.jsonl")), "dump"), HasSubstr("\"marker\":7"));
}

}  // namespace
