// The settings store: typed values, write-through that survives a killed process, files
// that are not stores, checkpoints at safe points, and the trace.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/data/Settings.h"
#include "platform/data/SettingsJournal.h"
#include "platform/data/SettingsStore.h"
#include "platform/data/SettingsWriter.h"
#include "platform/objects/GameObject.h"
#include "platform/runtime/Application.h"
#include "support/EngineTest.h"
#include "support/Process.h"

namespace fs = std::filesystem;
using platform::SettingsStore;
using testing::HasSubstr;
using testing_support::EngineTest;
using testing_support::Eventually;
using testing_support::LogCapture;
using testing_support::ReadFile;
using testing_support::ScratchDir;

namespace {

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

fs::path Wal(const fs::path& db) { return fs::path(db.string() + "-wal"); }
std::uintmax_t JournalSize(const fs::path& db) {
  return SizeOf(platform::SettingsWriter::JournalPath(db, 0)) + SizeOf(platform::SettingsWriter::JournalPath(db, 1));
}

// Whether the store's main file alone, without its logs, holds key = value.
bool MainFileHolds(const fs::path& db, const std::string& key, int value) {
  ScratchDir copy;
  std::error_code ec;
  fs::copy_file(db, copy.path() / "copy.db", ec);
  return !ec && SettingsStore::Open(copy.path() / "copy.db")->GetInt(key, value + 1) == value;
}

// Files in the folder whose names start with prefix.
std::vector<fs::path> FilesStartingWith(const fs::path& folder, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
  }
  return found;
}

// The same behaviour from the store in memory and the store in a file.
class StoreKinds : public testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<SettingsStore> Make() {
    return GetParam() ? SettingsStore::Open(dir.File("settings.db")) : SettingsStore::InMemory();
  }
  // The file store closed and opened again (what it holds then came from the file); the
  // store in memory as it is.
  void Reopen(std::unique_ptr<SettingsStore>& store) {
    if (!GetParam()) return;
    store.reset();
    store = SettingsStore::Open(dir.File("settings.db"));
  }
  ScratchDir dir;
};

TEST_P(StoreKinds, ValuesAreTypedAndGettersGiveTheirDefaults) {
  auto store = Make();
  ASSERT_EQ(store->inMemory(), !GetParam());
  store->SetInt("i", -42);
  store->SetFloat("f", 0.15f);
  store->SetString("s", "hello");
  store->SetFloat("whole", 1.0f);  // an integral float stays a float
  store->SetString("digits", "7");

  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // What each getter gives for each key, with defaults 11, 2.5 and "dflt".
  const Case cases[] = {
      {"i", -42, 2.5f, "dflt"},    {"f", 11, 0.15f, "dflt"},  {"s", 11, 2.5f, "hello"},
      {"whole", 11, 1.0f, "dflt"}, {"digits", 11, 2.5f, "7"}, {"missing", 11, 2.5f, "dflt"},
  };
  Reopen(store);
  for (const auto& c : cases) {
    EXPECT_EQ(store->GetInt(c.key, 11), c.asInt) << c.key;
    EXPECT_EQ(store->GetFloat(c.key, 2.5f), c.asFloat) << c.key;
    EXPECT_EQ(store->GetString(c.key, "dflt"), c.asString) << c.key;
  }
  EXPECT_EQ(store->GetInt("missing"), 0);
  EXPECT_EQ(store->GetFloat("missing"), 0.0f);
  EXPECT_EQ(store->GetString("missing"), "");
  EXPECT_TRUE(store->HasKey("s"));
  EXPECT_FALSE(store->HasKey("missing"));
  EXPECT_EQ(store->Count(), 5u);
}

TEST_P(StoreKinds, SetsReplaceAcrossTypesAndDeletesRemove) {
  auto store = Make();
  store->SetInt("k", 1);
  store->SetString("k", "now text");
  EXPECT_EQ(store->GetInt("k", -1), -1);
  EXPECT_EQ(store->GetString("k"), "now text");
  store->SetInt("k", std::numeric_limits<int>::min());
  EXPECT_EQ(store->GetInt("k"), std::numeric_limits<int>::min());
  store->SetInt("other", 2);
  store->DeleteKey("k");
  store->DeleteKey("never there");
  EXPECT_FALSE(store->HasKey("k"));
  EXPECT_TRUE(store->HasKey("other"));
  Reopen(store);
  EXPECT_FALSE(store->HasKey("k"));
  EXPECT_EQ(store->GetInt("other"), 2);
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("other"));
  EXPECT_EQ(store->Count(), 0u);
  store->SetInt("k", 3);  // the store goes on after DeleteAll
  Reopen(store);
  EXPECT_EQ(store->GetInt("k"), 3);
  EXPECT_EQ(store->Count(), 1u);
}

TEST_P(StoreKinds, KeysAndStringsAreKeptByteForByte) {
  auto store = Make();
  const std::string withNul("a\0b", 3);
  const std::string utf8 = "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80";
  store->SetString(withNul, utf8);
  store->SetString("empty value", "");
  store->SetString("", withNul);
  store->SetString("ab", "not a\\0b");
  Reopen(store);
  EXPECT_EQ(store->GetString(withNul), utf8);
  EXPECT_TRUE(store->HasKey("empty value"));
  EXPECT_EQ(store->GetString("empty value", "dflt"), "");
  EXPECT_EQ(store->GetString(""), withNul);
  EXPECT_EQ(store->GetString("ab"), "not a\\0b");
  EXPECT_EQ(store->Count(), 4u);
}

TEST_P(StoreKinds, NonFiniteFloats) {
  auto store = Make();
  store->SetFloat("inf", std::numeric_limits<float>::infinity());
  store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Reopen(store);
  EXPECT_EQ(store->GetFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(store->HasKey("nan"));
  EXPECT_EQ(store->GetFloat("nan", 4.0f), 4.0f);
}

TEST_P(StoreKinds, DumpListsEveryKeyInByteOrder) {
  auto store = Make();
  EXPECT_EQ(store->DumpJson(), "{}");
  store->SetString("b", "x\"y");
  store->SetInt("a", 3);
  store->SetFloat("c", 0.15f);
  store->SetString("B", "");
  EXPECT_EQ(store->DumpJson(), R"({"B":"","a":3,"b":"x\"y","c":0.15})");
}

INSTANTIATE_TEST_SUITE_P(Settings, StoreKinds, testing::Bool(),
                         [](const auto& p) { return p.param ? "File" : "Memory"; });

TEST(SettingsFile, ValuesSurviveClosingAndReopening) {
  ScratchDir dir;
  const auto path = dir.path() / "nested" / "folder" / "settings.db";  // folders are made
  {
    auto store = SettingsStore::Open(path);
    ASSERT_FALSE(store->inMemory());
    store->SetInt("level", 4);
    store->SetFloat("f", -1e-7f);
    store->SetString("s", "kept");
    store->Save();
    store->SetInt("after save", 1);  // neither saved nor checkpointed: closing keeps it
  }
  auto store = SettingsStore::Open(path);
  EXPECT_EQ(store->GetInt("level"), 4);
  EXPECT_EQ(store->GetFloat("f"), -1e-7f);
  EXPECT_EQ(store->GetString("s"), "kept");
  EXPECT_EQ(store->GetInt("after save"), 1);
  EXPECT_EQ(store->Count(), 4u);
}

TEST(SettingsFile, AValueSetJustBeforeTheProcessIsKilledIsThere) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("before", 1); }

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child: set, tell the parent, and wait to be killed. It never returns to the test.
    auto store = SettingsStore::Open(path);
    store->SetFloat("speed", 0.15f);
    store->SetString("UserData", "{\"currentLevel\":6}");
    store->SetInt("before", 2);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  close(ready[0]);
  // The values are in the change journal: nothing was closed.
  EXPECT_GT(JournalSize(path), 0u);
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  LogCapture log;
  auto store = SettingsStore::Open(path);
  EXPECT_FALSE(store->inMemory());
  EXPECT_EQ(store->GetFloat("speed"), 0.15f);
  EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":6}");
  EXPECT_EQ(store->GetInt("before"), 2);
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
}

// A child process that makes a new store at path, sets "made" = 1, tells the parent and
// waits to be killed. The parent kills it after the delay, whatever it is doing by then, or,
// with afterReport, as soon as the child has reported its set (however long that takes).
// Returns whether the child had reported its set before the kill.
bool KillWhileMakingAStore(const std::string& path, std::chrono::microseconds delay, bool afterReport = false) {
  int ready[2];
  if (pipe(ready) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    auto store = SettingsStore::Open(path);
    store->SetInt("made", 1);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(2);
    for (;;) pause();
  }
  close(ready[1]);
  char byte = 0;
  bool reported = false;
  if (afterReport) {
    reported = read(ready[0], &byte, 1) == 1;
  } else {
    std::this_thread::sleep_for(delay);
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  if (!afterReport) reported = read(ready[0], &byte, 1) == 1;
  close(ready[0]);
  return reported;
}

TEST(SettingsFile, AKillWhileANewStoreIsMadeLeavesAStoreTheNextStartUses) {
  // Dense in the first milliseconds, where the file, its journal and its log are made,
  // then spread over the first 50 ms, and last a kill right after the set was reported
  // (which a loaded machine may reach only after all the delays above).
  std::vector<std::chrono::microseconds> delays;
  for (int i = 0; i < 60; ++i) delays.emplace_back(i * 100);
  for (int i = 0; i < 20; ++i) delays.emplace_back(6000 + i * 2200);
  delays.emplace_back(-1);
  int reportedRuns = 0;
  for (const auto delay : delays) {
    const bool afterReport = delay.count() < 0;
    SCOPED_TRACE(afterReport ? std::string("after the report") : std::to_string(delay.count()) + " us");
    ScratchDir dir;
    const std::string path = dir.File("settings.db");
    const bool reported = KillWhileMakingAStore(path, delay, afterReport);
    reportedRuns += reported;
    if (afterReport) {
      EXPECT_TRUE(reported);
    }

    LogCapture log;
    auto store = SettingsStore::Open(path);
    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    EXPECT_TRUE(FilesStartingWith(dir.path(), "settings.db.unreadable-").empty());
    if (reported) {
      EXPECT_EQ(store->GetInt("made"), 1);
    }
    store->SetInt("next", 2);
    store.reset();
    EXPECT_EQ(SettingsStore::Open(path)->GetInt("next"), 2);
  }
  EXPECT_GT(reportedRuns, 0);
}

TEST(SettingsFile, AKillWhileTheWriterRunsLosesNoSetThatReturned) {
  constexpr int KEYS = 3;
  const std::string padding(120, '.');  // journals fill and are swapped within a run
  // Each run is killed once the child has reported this many sets, however long that
  // takes: from a few (the writer has barely started) to more than two journals hold
  // (the journals have been swapped and emptied under the main thread's writes).
  const std::size_t recordBytes = padding.size() + 40;
  const int most = static_cast<int>(3u * platform::SettingsWriter::ROTATE_BYTES / recordBytes);
  int swapped = 0;
  for (int run = 0; run < 10; ++run) {
    const int target = 5 + run * most / 9;
    SCOPED_TRACE("killed after " + std::to_string(target) + " sets");
    ScratchDir dir;
    const std::string path = dir.File("settings.db");
    { SettingsStore::Open(path)->SetInt("made", 1); }
    int sets[2];
    ASSERT_EQ(pipe(sets), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Sets at a fast frame's pace, each reported once it returned, until killed.
      close(sets[0]);
      auto store = SettingsStore::Open(path);
      for (int n = 0;; ++n) {
        store->SetString("slider " + std::to_string(n % KEYS), std::to_string(n) + padding);
        if (write(sets[1], &n, sizeof n) != sizeof n) _exit(2);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      }
    }
    close(sets[1]);
    int last[KEYS] = {-1, -1, -1};
    int n = 0;
    int reported = 0;
    while (reported < target && read(sets[0], &n, sizeof n) == sizeof n) {
      last[n % KEYS] = n;
      ++reported;
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    while (read(sets[0], &n, sizeof n) == sizeof n) {
      last[n % KEYS] = n;
      ++reported;
    }
    close(sets[0]);
    ASSERT_GE(reported, target);
    swapped += static_cast<std::uintmax_t>(reported) * recordBytes > 2u * platform::SettingsWriter::ROTATE_BYTES;
    // No bound on the journals here: while the writer is behind (a loaded machine) they hold
    // what it has not committed yet. The bound once it catches up is tested on its own.

    LogCapture log;
    auto store = SettingsStore::Open(path);
    EXPECT_FALSE(store->inMemory());
    EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
    for (int k = 0; k < KEYS; ++k) {
      // The last set that returned, or the one after it that was under way at the kill.
      const std::string stored = store->GetString("slider " + std::to_string(k), "-1");
      const int value = std::stoi(stored);
      EXPECT_GE(value, last[k]) << "slider " << k << " of " << reported << " sets";
      EXPECT_LE(value, last[k] + KEYS);
    }
  }
  EXPECT_GT(swapped, 0);  // the last runs wrote more than two journals hold
}

// Makes every journal write fail as a full disk does, for the scope of the object.
class FullDiskForJournals {
 public:
  FullDiskForJournals() { platform::SettingsJournal::SetWriteCallForTest(&Fail); }
  ~FullDiskForJournals() { platform::SettingsJournal::SetWriteCallForTest(nullptr); }

 private:
  static long Fail(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
  }
};

TEST(SettingsFile, AJournalThatCannotBeWrittenIsOneErrorAndTheWriterStillCommits) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("kept", 1); }
  {
    LogCapture log;
    auto store = SettingsStore::Open(path);
    FullDiskForJournals full;
    for (int i = 0; i < 5; ++i) store->SetInt("kept", 2 + i);
    EXPECT_EQ(store->GetInt("kept"), 6);  // set for the run all the same
    int errors = 0;
    for (const auto& entry : log.entries()) errors += entry.message.find("change journal") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains("cannot write the change journal (No space left on device)", platform::LogLevel::Error));
  }
  EXPECT_EQ(SettingsStore::Open(path)->GetInt("kept"), 6);
}

// A real store of several pages, closed, then cut in half.
std::string TruncatedStore(const ScratchDir& dir) {
  const std::string path = dir.File("whole.db");
  {
    auto store = SettingsStore::Open(path);
    for (int i = 0; i < 400; ++i) store->SetString("key " + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  const std::string whole = ReadFile(path);
  EXPECT_GT(whole.size(), 16u * 4096u);
  return whole.substr(0, whole.size() / 2);
}

// A valid SQLite database of someone else.
std::string OtherDatabase(const ScratchDir& dir) {
  const std::string path = dir.File("other.db");
  {
    auto store = SettingsStore::Open(path);  // a store, then made into something else
  }
  std::string bytes = ReadFile(path);
  // Overwrite the application id (offset 68) so the file no longer claims to be ours.
  bytes[68] = 0x12;
  return bytes;
}

// A database with the store's tables, one of them in another shape.
std::string WrongShapeDatabase(const ScratchDir& dir) {
  const std::string path = dir.File("shape.db");
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  sqlite3_exec(db,
               "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
               "CREATE TABLE applied_change (last)",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return ReadFile(path);
}

TEST(SettingsFile, AFileThatIsNotAStoreIsMovedAsideAndAFreshStoreStarts) {
  ScratchDir dir;
  const std::string sqliteHeader = std::string("SQLite format 3\0", 16) + std::string(200, '\x7f');
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", "this is not a database, just some text\n"},
      {"truncated", TruncatedStore(dir)},
      {"zero-length", ""},
      {"all-NUL page", std::string(4096, '\0')},
      {"a few NULs", std::string(100, '\0')},
      {"header then garbage", sqliteHeader},
      // A header whose schema format number no SQLite knows: refused as "unsupported file
      // format", an error of the file and not of the folder.
      {"unknown schema format", std::string("SQLite format 3\0", 16) +
                                    std::string("\x10\x00\x01\x01\x00\x40\x20\x20\x00\x00\x00\x04\x00\x00\x00\x02"
                                                "\x00\x00\x00\x00SQLite format\x00\x00\x20",
                                                36)},
      {"another program's database", OtherDatabase(dir)},
      {"a table of the store's in another shape", WrongShapeDatabase(dir)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir here;
    const auto path = here.path() / "settings.db";
    std::ofstream(path, std::ios::binary) << c.bytes;
    std::ofstream(Wal(path), std::ios::binary) << "stale log";

    LogCapture log;
    auto store = SettingsStore::Open(path);
    ASSERT_FALSE(store->inMemory());
    EXPECT_TRUE(log.Contains("is not readable", platform::LogLevel::Error));
    EXPECT_TRUE(log.Contains(path.string()));
    EXPECT_EQ(store->Count(), 0u);
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh"), 1);

    // The old file is kept, byte for byte, under a new name, with its log beside it.
    const auto aside = FilesStartingWith(here.path(), "settings.db.unreadable-");
    std::vector<fs::path> mains;
    for (const auto& p : aside) {
      if (p.extension() != ".db-wal" && p.string().find("-wal") == std::string::npos) mains.push_back(p);
    }
    ASSERT_EQ(mains.size(), 1u);
    EXPECT_EQ(ReadFile(mains[0].string()), c.bytes);
    EXPECT_EQ(ReadFile(mains[0].string() + "-wal"), "stale log");
    EXPECT_TRUE(log.Contains(mains[0].string()));

    store.reset();
    LogCapture again;
    EXPECT_EQ(SettingsStore::Open(path)->GetInt("fresh"), 1);  // the fresh store is a good one
    EXPECT_TRUE(again.entries().empty());
  }
}

TEST(SettingsFile, APathThatCannotBeAFileGivesAStoreInMemory) {
  ScratchDir dir;
  fs::create_directories(dir.path() / "a folder");
  dir.Write("a file", "x");
  const fs::path cases[] = {dir.path() / "a folder", dir.path() / "a file" / "settings.db"};
  for (const auto& path : cases) {
    LogCapture log;
    auto store = SettingsStore::Open(path);
    EXPECT_TRUE(store->inMemory()) << path;
    EXPECT_TRUE(log.Contains("cannot be used", platform::LogLevel::Error)) << path;
    store->SetInt("k", 5);
    EXPECT_EQ(store->GetInt("k"), 5);
  }
  EXPECT_EQ(ReadFile(dir.File("a file")), "x");
}

TEST(SettingsFile, TheWriterFoldsEverythingIntoTheFileAndTheLogsStaySmall) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  auto store = SettingsStore::Open(path);
  // A burst of sets, far more than the log and a journal hold before they are folded in
  // and swapped, then a slider at a frame's pace.
  for (int i = 0; i < 3000; ++i) store->SetString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
  for (int frame = 0; frame < 30; ++frame) {
    store->SetInt("slider", frame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(Eventually([&] {
    return SizeOf(Wal(path)) <= platform::SettingsWriter::CHECKPOINT_FRAMES * (4096u + 24u) &&
           JournalSize(path) <= 3u * platform::SettingsWriter::ROTATE_BYTES;
  })) << SizeOf(Wal(path))
      << " " << JournalSize(path);
  // Folded into the main file by the writer alone: nothing asks for a checkpoint. The log
  // may keep up to CHECKPOINT_FRAMES pages between folds (how many the burst left there
  // depends on how the writer batched it), so the slider goes on until the next fold.
  int slider = 29;
  EXPECT_TRUE(Eventually([&] {
    if (SizeOf(path) > 3000u * 100u) return true;
    store->SetInt("slider", ++slider);
    return false;
  })) << SizeOf(path)
      << " " << SizeOf(Wal(path));
  store.reset();
  // Closing commits the rest and removes the logs.
  EXPECT_FALSE(fs::exists(Wal(path)));
  EXPECT_EQ(JournalSize(path), 0u);
  EXPECT_TRUE(MainFileHolds(path, "slider", slider));
  auto again = SettingsStore::Open(path);
  EXPECT_EQ(again->Count(), 3001u);
  EXPECT_EQ(again->GetString("key 2999"), std::string(100, 'a' + 2999 % 26));
}

TEST(SettingsFile, SetsAKillCutShortAreReadBackFromTheJournal) {
  ScratchDir dir;
  const std::string path = dir.File("settings.db");
  { SettingsStore::Open(path)->SetInt("kept", 1); }
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Sets, then a kill at once: the writer thread has had no time to commit them.
    auto store = SettingsStore::Open(path);
    store->SetInt("kept", 2);
    store->SetString("UserData", "{\"currentLevel\":4}");
    store->DeleteKey("never");
    store->SetFloat("speed", 0.25f);
    raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  // The start of a record that a power cut cut off is not a change.
  std::ofstream(platform::SettingsWriter::JournalPath(path, 0), std::ios::binary | std::ios::app)
      << std::string("TKCJ\x31\x00", 6);

  LogCapture log;
  auto store = SettingsStore::Open(path);
  EXPECT_TRUE(log.entries().empty()) << log.entries().front().message;
  EXPECT_EQ(store->GetInt("kept"), 2);
  EXPECT_EQ(store->GetString("UserData"), "{\"currentLevel\":4}");
  EXPECT_EQ(store->GetFloat("speed"), 0.25f);
  EXPECT_EQ(store->Count(), 3u);
  EXPECT_EQ(JournalSize(path), 0u);  // replayed into the file, then emptied
  store->SetInt("kept", 3);          // and numbering goes on after the replayed changes
  store.reset();
  EXPECT_EQ(SettingsStore::Open(path)->GetInt("kept"), 3);
}

class SettingsInEngine : public EngineTest {
 protected:
  // The file store closes before its folder goes (a folder removed under an open store
  // would be made again).
  ~SettingsInEngine() override { engine.SetSettingsStore(SettingsStore::InMemory()); }
  void UseFile() { engine.SetSettingsStore(SettingsStore::Open(dir.File("settings.db"))); }
  ScratchDir dir;
};

TEST_F(SettingsInEngine, EachEngineStartsWithAnEmptyStoreInMemory) {
  EXPECT_TRUE(engine.settings().inMemory());
  EXPECT_EQ(engine.settings().Count(), 0u);
  platform::Settings::SetInt("a", 1);
  EXPECT_EQ(engine.settings().GetInt("a"), 1);
  platform::Settings::SetFloat("b", 2.5f);
  platform::Settings::SetString("c", "x");
  EXPECT_EQ(platform::Settings::GetFloat("b"), 2.5f);
  EXPECT_EQ(platform::Settings::GetString("c"), "x");
  EXPECT_TRUE(platform::Settings::HasKey("a"));
  platform::Settings::DeleteKey("a");
  EXPECT_FALSE(platform::Settings::HasKey("a"));
  platform::Settings::DeleteAll();
  EXPECT_EQ(engine.settings().Count(), 0u);
}

TEST_F(SettingsInEngine, SceneLoadsAndPausesFoldTheLogIn) {
  UseFile();
  const fs::path file = dir.File("settings.db");
  engine.scenes().RegisterScene("Level1", [](platform::Scene&) { platform::GameObject::Create("thing"); });

  platform::Settings::SetInt("a", 1);
  Frames(2);
  EXPECT_FALSE(MainFileHolds(file, "a", 1));  // a set and frames fold nothing in
  engine.scenes().LoadSceneAsync("Level1");
  Frames(1);  // the load finishes at step 2 of this frame
  EXPECT_TRUE(Eventually([&] { return MainFileHolds(file, "a", 1); }));

  platform::Settings::SetInt("b", 2);
  Frames(3);
  EXPECT_FALSE(MainFileHolds(file, "b", 2));
  platform::Application::NotifyPause(true);
  Frames(1);
  EXPECT_TRUE(Eventually([&] { return MainFileHolds(file, "b", 2); }));
  platform::Application::NotifyPause(false);
}

TEST_F(SettingsInEngine, SetsAndDeletesAreTraced) {
  std::vector<std::string> lines;
  engine.trace().AddListener([&](std::string_view event, const std::string& line) {
    if (event.rfind("prefs_", 0) == 0) lines.push_back(line);
  });
  platform::Settings::SetInt("i", 3);
  platform::Settings::SetFloat("f", 0.15f);
  platform::Settings::SetString("UserData", "{\"currentLevel\":1}");
  platform::Settings::DeleteKey("i");
  platform::Settings::DeleteAll();
  const std::vector<std::string> expected = {
      R"({"frame":0,"time":0,"event":"prefs_set","key":"i","value":3})",
      R"({"frame":0,"time":0,"event":"prefs_set","key":"f","value":0.15})",
      R"({"frame":0,"time":0,"event":"prefs_set","key":"UserData","value":"{\"currentLevel\":1}"})",
      R"({"frame":0,"time":0,"event":"prefs_deleted","key":"i"})",
      R"({"frame":0,"time":0,"event":"prefs_deleted_all"})",
  };
  EXPECT_EQ(lines, expected);
}

}  // namespace
