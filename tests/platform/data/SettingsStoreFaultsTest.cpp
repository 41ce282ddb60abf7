// The settings store under faults: a second process on the same file, a full disk, a replay
// the file refuses, hostile journal paths, a folder removed or read-only, damaged records.

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/Settings.h"
#include "platform/data/SettingsJournal.h"
#include "platform/data/SettingsLock.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/SettingsWriter.h"
#include "support/EngineTest.h"
#include "support/Process.h"

namespace fs = std::filesystem;
using platform::SettingsJournal;
using platform::SettingsStore;
using platform::SettingsWriter;
using testing::HasSubstr;
using testing_support::EngineTest;
using testing_support::Eventually;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::ScratchDir;

namespace {

int Count(const LogCapture& log, const std::string& text) {
  int n = 0;
  for (const auto& entry : log.entries()) n += entry.message.find(text) != std::string::npos;
  return n;
}

std::string Journal(const std::string& db, int which) { return SettingsWriter::JournalPath(db, which).string(); }

// A child process that opens the store at path, runs body on it, tells the parent and waits
// to be killed. The parent gets its pid once the child has reported.
struct HoldingChild {
  pid_t pid = -1;
  HoldingChild(const std::string& path, const std::function<void(SettingsStore&)>& body) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid = fork();
    if (pid == 0) {
      close(ready[0]);
      auto store = SettingsStore::Open(path);
      body(*store);
      const char byte = 1;
      if (write(ready[1], &byte, 1) != 1) _exit(2);
      for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    if (read(ready[0], &byte, 1) != 1) pid = -1;
    close(ready[0]);
  }
  void Kill() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
  }
  ~HoldingChild() { Kill(); }
};

// A write lock on the store's file taken by another program, until released.
struct LockedFile {
  sqlite3* db = nullptr;
  explicit LockedFile(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release() {
    if (!db) return;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    db = nullptr;
  }
  ~LockedFile() { Release(); }
};

TEST(SettingsFaults, ASecondProcessOnTheFilePlaysOnACopyAndNeverDamagesTheFirstOnesData) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("committed", 1); }
  HoldingChild first(path, [](SettingsStore& store) {
    store.SetInt("first", 7);  // journalled, maybe not committed yet
    store.SetString("UserData", "{\"currentLevel\":3}");
  });
  ASSERT_GT(first.pid, 0);
  {
    LogCapture log;
    auto second = SettingsStore::Open(path);
    EXPECT_TRUE(second->inMemory());
    // One clear line, naming the file and the other process.
    EXPECT_EQ(Count(log, "is in use by another process (pid " + std::to_string(first.pid) + ")"), 1);
    EXPECT_TRUE(log.Contains(path));
    EXPECT_TRUE(log.Contains("keeps none of its changes", platform::LogLevel::Error));
    // It plays on what the file and the first one's journal hold.
    EXPECT_EQ(second->GetInt("committed"), 1);
    EXPECT_EQ(second->GetInt("first"), 7);
    EXPECT_EQ(second->GetString("UserData"), "{\"currentLevel\":3}");
    second->SetInt("second", 2);
    second->SetInt("first", 99);
    second->DeleteAll();
    EXPECT_EQ(second->Count(), 0u);
    EXPECT_EQ(Count(log, "in use"), 1);  // said once, not at every set
  }
  // Closing the second one touched none of the first one's files: a kill of the first
  // loses nothing it set.
  EXPECT_GT(fs::file_size(Journal(path, 0)) + fs::file_size(Journal(path, 1)), 0u);
  first.Kill();
  LogCapture log;
  auto store = SettingsStore::Open(path);  // the dead process's lock does not block
  EXPECT_FALSE(store->inMemory());
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  EXPECT_EQ(store->GetInt("first"), 7);
  EXPECT_EQ(store->GetInt("committed"), 1);
  EXPECT_FALSE(store->HasKey("second"));
}

// Every journal write comes out short, then fails, as on a disk that fills in the middle of
// it; until the object goes.
class ShortWrites {
 public:
  ShortWrites() { SettingsJournal::SetWriteCallForTest(&Write); }
  ~ShortWrites() { SettingsJournal::SetWriteCallForTest(nullptr); }

 private:
  static long Write(int fd, const void* data, std::size_t size) {
    static std::atomic<bool> second{false};
    if (second.exchange(!second.load())) {
      errno = ENOSPC;
      return -1;
    }
    return ::write(fd, data, size > 1 ? size / 2 : size);
  }
};

TEST(SettingsFaults, AJournalWriteCutShortByAFullDiskLeavesNoHalfRecordBeforeTheNextOnes) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("made", 1); }
  LockedFile locked(path);  // nothing is committed: the journal alone holds the sets
  int status[2];
  ASSERT_EQ(pipe(status), 0);
  HoldingChild child(path, [&](SettingsStore& store) {
    LogCapture log;
    store.SetInt("before", 1);
    {
      ShortWrites full;
      store.SetInt("cut", 2);
    }
    store.SetInt("after", 3);
    store.SetString("UserData", "{\"currentLevel\":5}");
    const char ok =
        log.Contains("cannot write the change journal (No space left on device)", platform::LogLevel::Error) &&
        log.Contains("can be written again", platform::LogLevel::Info);
    if (write(status[1], &ok, 1) != 1) _exit(2);
  });
  char ok = 0;
  ASSERT_EQ(read(status[0], &ok, 1), 1);
  close(status[0]);
  close(status[1]);
  EXPECT_TRUE(ok) << "the error names the real cause, and its end is logged";
  child.Kill();
  // The cut record was truncated back: the journal is whole records only.
  const auto journal = SettingsJournal::ReadAt(Journal(path, 0));
  EXPECT_EQ(journal.skippedBytes, 0u);
  locked.Release();
  LogCapture log;
  auto store = SettingsStore::Open(path);
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetInt("after"), 3);
  EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":5}");
  EXPECT_FALSE(store->HasKey("cut"));  // never reported as stored, never committed
}

TEST(SettingsFaults, RecordsAfterAPartialOneAreRecoveredAndTheSkippedBytesAreNamed) {
  // What an older build, or a write that could not be truncated back, leaves: half a
  // record, then whole ones; and a garbage tail.
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("made", 1); }
  auto record = [](std::uint64_t seq, const std::string& key, std::int64_t value) {
    platform::SettingsChange change;
    change.seq = seq;
    change.key = key;
    change.value.type = platform::StoredValue::Type::Int;
    change.value.integer = value;
    std::string out;
    SettingsJournal::Encode(change, out);
    return out;
  };
  const std::string half = record(10, "cut", 1).substr(0, 20);
  std::string flipped = record(12, "flipped", 5);
  flipped[flipped.size() - 3] ^= 0x10;  // a bit flip inside the value
  std::ofstream(Journal(path, 0), std::ios::binary)
      << record(9, "before", 1) << half << record(11, "after", 2) << flipped << record(13, "last", 3)
      << "garbage at the end of the journal";
  LogCapture log;
  auto store = SettingsStore::Open(path);
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetInt("after"), 2);
  EXPECT_EQ(store->GetInt("last"), 3);
  EXPECT_FALSE(store->HasKey("cut"));
  EXPECT_FALSE(store->HasKey("flipped"));
  EXPECT_EQ(Count(log, "that are not whole change records"), 1);
  EXPECT_TRUE(log.Contains(Journal(path, 0)));
  // half, the flipped record and the tail
  EXPECT_TRUE(log.Contains("holds " + std::to_string(half.size() + flipped.size() + 33) + " bytes"))
      << log.entries().front().message;
}

class SettingsFaultsInEngine : public EngineTest {
 protected:
  // The file store closes before its folder goes.
  ~SettingsFaultsInEngine() override { engine.SetSettingsStore(SettingsStore::InMemory()); }
  ScratchDir dir;
};

TEST_F(SettingsFaultsInEngine, AFullJournalStaysBoundedAndItsSetsAreNotReportedAsStored) {
  // While the file cannot be written, the journals take sets up to their bound and then
  // refuse them: a set that is neither journalled nor committed is not traced as stored.
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("made", 1); }
  LockedFile locked(path);
  LogCapture log;
  engine.SetSettingsStore(SettingsStore::Open(path));
  std::vector<std::string> lines;
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event.rfind("prefs_", 0) == 0) lines.push_back(line);
  });
  const std::string big(256 * 1024, 'x');
  // Sets until one is refused after the writer has swapped journals (both hold sets, so
  // neither can be emptied while nothing is committed, and every later set is refused).
  ASSERT_TRUE(Eventually([&] {
    platform::Settings::SetString("big", big);
    const auto held = fs::file_size(Journal(path, 0)) + fs::file_size(Journal(path, 1));
    return lines.back().find("prefs_not_kept") != std::string::npos &&
           held > static_cast<std::uintmax_t>(SettingsJournal::MAX_BYTES);
  }));
  platform::Settings::SetString("refused", big);
  EXPECT_LE(fs::file_size(Journal(path, 0)) + fs::file_size(Journal(path, 1)),
            2u * static_cast<std::uintmax_t>(SettingsJournal::MAX_BYTES));
  EXPECT_EQ(platform::Settings::GetString("refused"), big);  // set for the run all the same
  EXPECT_THAT(lines.back(), HasSubstr(R"("event":"prefs_not_kept","change":"set","key":"refused","value":"xxx)"));
  EXPECT_THAT(lines.back(),
              HasSubstr(R"(","reason":"the change journal is full (16 MiB) while the file cannot be written"})"));
  // Logged once per failure (the swap ends the first one), not once per set.
  EXPECT_GE(Count(log, "cannot write the change journal"), 1);
  EXPECT_LE(Count(log, "cannot write the change journal"), 2);
  // Space comes back: the store catches up by itself.
  locked.Release();
  EXPECT_TRUE(Eventually([&] {
    platform::Settings::Save();
    return log.Contains("the file can be written again", platform::LogLevel::Info);
  }));
  engine.SetSettingsStore(SettingsStore::InMemory());
  EXPECT_EQ(SettingsStore::Open(path)->GetString("refused"), big);
}

TEST(SettingsFaults, ChangesTheFileRefusesAtStartAreKeptUntilItTakesThem) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("made", 1); }
  {
    // Killed before it could commit anything (the file is locked): the journal alone holds
    // its sets.
    LockedFile locked(path);
    HoldingChild killed(path, [](SettingsStore& store) {
      store.SetInt("journalled", 5);
      store.SetString("UserData", "{\"currentLevel\":2}");
    });
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "a clean exit while the file is locked" : "the file free again");
    LockedFile locked(path);  // another program holds the file for the whole first run
    if (run == 1) locked.Release();
    LogCapture log;
    auto store = SettingsStore::Open(path);
    EXPECT_FALSE(store->inMemory());
    EXPECT_EQ(store->GetInt("journalled"), 5);  // memory shows them either way
    EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":2}");
    if (run == 0) {
      EXPECT_TRUE(log.Contains("cannot be written into it (database is locked); they stay in the change journal",
                               platform::LogLevel::Error));
      store->SetInt("during", 6);
    } else {
      EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    }
  }
  auto store = SettingsStore::Open(path);
  EXPECT_EQ(store->GetInt("journalled"), 5);
  EXPECT_EQ(store->GetInt("during"), 6);
  EXPECT_EQ(fs::file_size(Journal(path, 0)) + fs::file_size(Journal(path, 1)), 0u);  // committed, then emptied
}

TEST(SettingsFaults, WhatIsNotAJournalAtAJournalPathIsMovedAsideNeverReadOrWritten) {
  ScratchDir dir;
  const std::string victim = dir.Write("victim.txt", "a file the journal path points to");
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* what;
  };
  const Case cases[] = {
      {"a symbolic link", [&](const std::string& p) { fs::create_symlink(victim, p); }, "is a symbolic link"},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "is a FIFO"},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, "is a folder"},
      {"a 1 GiB sparse file",
       [](const std::string& p) {
         std::ofstream(p, std::ios::binary).close();
         fs::resize_file(p, 1u << 30);
       },
       "is a file of 1073741824 bytes, larger than the store writes"},
  };
  for (const auto& c : cases) {
    for (int which : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + " at journal " + std::to_string(which));
      ScratchDir here;
      const std::string path = here.File("settings.db");
      { SettingsStore::Open(path)->SetInt("kept", 1); }
      c.make(Journal(path, which));
      LogCapture log;
      {
        auto store = SettingsStore::Open(path);
        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->GetInt("kept"), 1);
        EXPECT_TRUE(log.Contains(Journal(path, which) + " " + c.what + ", not a file of the store; moved it to " +
                                     Journal(path, which) + ".unreadable-",
                                 platform::LogLevel::Error))
            << (log.entries().empty() ? "" : log.entries().front().message);
        store->SetInt("kept", 2);
      }
      EXPECT_EQ(ReadFile(victim), "a file the journal path points to");
      EXPECT_EQ(SettingsStore::Open(path)->GetInt("kept"), 2);
      std::error_code ec;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(Journal(path, which), ec)) ||
                  !fs::exists(fs::symlink_status(Journal(path, which), ec)));
    }
  }
}

TEST(SettingsFaults, AStoreRemovedWhileTheGameRunsIsMadeAgainWithEverythingInMemory) {
  ScratchDir dir;
  const fs::path folder = dir.path() / "data";
  const std::string path = (folder / "settings.db").string();
  {
    LogCapture log;
    auto store = SettingsStore::Open(path);
    store->SetInt("before", 1);
    store->SetString("UserData", "{\"currentLevel\":8}");
    fs::remove_all(folder);
    int n = 0;
    EXPECT_TRUE(Eventually([&] {
      store->SetInt("after", ++n);
      return log.Contains("was removed or replaced while the game ran", platform::LogLevel::Error);
    }));
    EXPECT_EQ(Count(log, "was removed"), 1);
    store->SetInt("after", 1000);
  }
  auto store = SettingsStore::Open(path);
  EXPECT_EQ(store->GetInt("before"), 1);
  EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":8}");
  EXPECT_EQ(store->GetInt("after"), 1000);
}

TEST(SettingsFaults, AStoreRemovedJustBeforeTheGameQuitsIsMadeAgainWhenItCloses) {
  ScratchDir dir;
  const fs::path folder = dir.path() / "data";
  const std::string path = (folder / "settings.db").string();
  {
    LogCapture log;
    auto store = SettingsStore::Open(path);
    store->SetInt("level", 3);
    fs::remove_all(folder);
    store.reset();
    EXPECT_EQ(Count(log, "was removed or replaced while the game ran"), 1);
  }
  EXPECT_EQ(SettingsStore::Open(path)->GetInt("level"), 3);
}

// Runs body in a child process that cannot write into folder: a non-root user, where the
// folder's permissions count (root ignores them). Returns the child's exit code, or -1
// when no such child can be had.
int InAReadOnlyFolder(const fs::path& folder, const std::function<int()>& body) {
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                              fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    // Whether the folder really refuses a new file to this process.
    const fs::path probe = folder / "probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd >= 0) _exit(101);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 100 || WEXITSTATUS(status) == 101) return -1;
  return WEXITSTATUS(status);
}

TEST(SettingsFaults, AStoreInAReadOnlyFolderIsReadAndSaysItsChangesAreNotKept) {
  ScratchDir dir;
  const fs::path folder = dir.path() / "ro";
  fs::create_directories(folder);
  const std::string path = (folder / "settings.db").string();
  {
    auto store = SettingsStore::Open(path);
    store->SetInt("level", 4);
    store->SetFloat("DebugFloatSaturation", 12.5f);
  }
  fs::permissions(path,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const int code = InAReadOnlyFolder(folder, [&] {
    LogCapture log;
    auto store = SettingsStore::Open(path);
    if (!store->inMemory()) return 2;
    if (store->GetInt("level") != 4 || store->GetFloat("DebugFloatSaturation") != 12.5f) return 3;
    if (Count(log, "cannot be written") != 1 ||
        !log.Contains("this run plays on its values and keeps none of its changes"))
      return 4;
    store->SetInt("level", 5);
    if (store->GetInt("level") != 5) return 5;
    return 0;
  });
  if (code < 0) GTEST_SKIP() << "no process that a read-only folder stops (root, and no other user to become)";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(SettingsStore::Open(path)->GetInt("level"), 4);  // nothing written, nothing moved aside
}

TEST(SettingsFaults, AStoreOnAFullDiskAtStartIsReadAndSaysItsChangesAreNotKept) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("level", 6); }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No file may grow: every write fails as on a full disk (EFBIG, with SIGXFSZ ignored as
    // the game does).
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) _exit(100);
    LogCapture log;
    auto store = SettingsStore::Open(path);
    if (!store->inMemory()) _exit(2);
    if (store->GetInt("level") != 6) _exit(3);
    if (!log.Contains("cannot be written") || !log.Contains("keeps none of its changes")) _exit(4);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(SettingsStore::Open(path)->GetInt("level"), 6);
}

TEST(SettingsFaults, AFlippedBitInsideAStoredValueMovesTheFileAsideAndKeepsTheValuesThatCheckOut) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  {
    auto store = SettingsStore::Open(path);
    store->SetString("UserData", "{\"currentLevel\":42}");
    store->SetInt("DebugToggleFPS", 1);
    store->SetFloat("DebugFloatSaturation", 12.5f);
  }
  // One bit of the stored text, in the file itself (closing folded the log in): '4' becomes '5'.
  std::string bytes = ReadFile(path);
  const auto at = bytes.find("currentLevel\":42");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 14] ^= 0x01;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  {
    sqlite3* db = nullptr;  // SQLite's own check sees nothing wrong
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
    sqlite3_finalize(check);
    sqlite3_close(db);
  }
  LogCapture log;
  auto store = SettingsStore::Open(path);
  EXPECT_FALSE(store->inMemory());
  EXPECT_TRUE(
      log.Contains("is not readable (damaged: the stored value of 'UserData' fails its checksum); moved it to '" +
                       path + ".unreadable-",
                   platform::LogLevel::Error))
      << (log.entries().empty() ? "" : log.entries().front().message);
  EXPECT_TRUE(log.Contains("started a fresh store with the 2 values that check out"));
  EXPECT_FALSE(store->HasKey("UserData"));
  EXPECT_EQ(store->GetInt("DebugToggleFPS"), 1);
  EXPECT_EQ(store->GetFloat("DebugFloatSaturation"), 12.5f);
  store.reset();
  LogCapture again;
  auto reopened = SettingsStore::Open(path);
  EXPECT_TRUE(again.entries().empty());
  EXPECT_EQ(reopened->GetInt("DebugToggleFPS"), 1);
}

TEST(SettingsFaults, AStoreOfTheFirstVersionIsReadAndItsValuesGetChecksums) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode = WAL; CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) "
                           "WITHOUT ROWID; PRAGMA application_id = 1414222676; PRAGMA user_version = 1;"
                           "INSERT INTO settings VALUES ('UserData', '{\"currentLevel\":3}')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  LogCapture log;
  {
    auto store = SettingsStore::Open(path);
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":3}");
    store->SetInt("level", 4);
  }
  auto store = SettingsStore::Open(path);
  EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":3}");
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_TRUE(log.entries().empty());
}

}  // namespace
