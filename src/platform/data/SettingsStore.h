#pragma once
// SettingsStore: typed values under string keys, kept in an SQLite file (or in memory).
//
// Values are ints, floats or strings. A getter returns its default (0, 0.0f or "" unless
// given) when the key is missing or holds another type. The store holds every value in
// memory, so reads never touch the file.
//
// Every set is written through at once: before it returns it is appended to the change
// journal beside the file, so a process that is killed loses nothing already set. The
// store's SettingsWriter thread then commits it into the SQLite file and folds SQLite's
// log into the file as it grows (see SettingsWriter): the main thread never waits for
// SQLite, a checkpoint or the disk, and neither the log nor the journal grows without
// bound. Save is the durability barrier (a power cut loses nothing set before it);
// Checkpoint, which the engine calls at its safe points (scene loads, pause, quit), asks
// the writer to fold the log in at once. Closing commits and folds in everything.
//
// Opening never fails the game: a file that is not a readable store (garbage, truncated,
// another program's database) is moved aside, kept under a new name, with an error in the
// log, and a fresh store starts in its place. What a kill while a new store was being made
// leaves (an empty file, a rollback journal) is recovered and used, and changes journalled
// before a kill are committed then (or, while the file cannot take them, kept journalled
// until it can).
//
// One process writes a store file at a time (SettingsLock). A second process on the same
// file, a store in a folder that cannot be written (read-only, full) and a path that
// cannot be used at all give a store that keeps nothing: it plays on what the file holds
// (the committed values and the journalled changes after them) or, for an unusable path,
// on nothing, and says once why its changes are not kept. A store removed or replaced
// while the game runs (its folder deleted) is made again in the same place with every
// value held in memory.
//
// Failures (disk full, I/O error) are logged once until they are over, and the end of one
// is logged too; they never throw, and the value stays set in memory for the run. A set or
// delete that was journalled writes the trace event prefs_set {key, value},
// prefs_deleted {key} or prefs_deleted_all; one that was not (so a kill would lose it)
// writes prefs_not_kept {change, key, value, reason} instead. A store in memory made for
// tests keeps everything it is given, and traces it as stored.
//
// Main thread only; the writer thread has the SQLite connection to itself.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/data/StoredValue.h"

struct sqlite3;

namespace platform {

struct SettingsChange;
class SettingsLock;
class SettingsWriter;

class SettingsStore {
 public:
  // The store in the file at path (made, with its folders, when missing).
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path);
  // A store that lives in memory only: for tests, and when no file can be used.
  static std::unique_ptr<SettingsStore> InMemory();
  // The same, holding exactly these values from the start (nothing is traced): a replay
  // plays on a copy of the store it was recorded on, never on the player's own.
  static std::unique_ptr<SettingsStore> InMemory(const std::vector<std::pair<std::string, StoredValue>>& values);

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  void SetInt(std::string_view key, int value);
  // Several floats journalled in one write (a camera offset's three axes): each is set and
  // traced as SetFloat does, at the cost of one set.
  void SetFloats(std::initializer_list<std::pair<std::string_view, float>> values);
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // NaN has no stored form: it is kept as an empty value, which every getter reads as its
  // default (HasKey stays true).
  void SetFloat(std::string_view key, float value);
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  // Any bytes, NUL included.
  void SetString(std::string_view key, std::string_view value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Durability barrier, asked of the writer thread: every value set so far survives a power
  // cut once the writer has committed it (at once unless it is behind), or, while commits
  // fail, once it has synced the change journal. Returns at once; a kill loses nothing
  // that was set either way.
  void Save();
  // Asks the writer thread to fold SQLite's log into the file now; returns at once.
  void Checkpoint();

  // Every key and value as one compact JSON object, keys in byte order: ints and floats as
  // numbers, strings as strings, empty values as null.
  std::string DumpJson() const;
  std::size_t Count() const;
  // Every key with its typed value, keys in byte order: a copy another store can be seeded
  // with exactly (a replay carries the store it was recorded on this way).
  std::vector<std::pair<std::string, StoredValue>> Values() const { return {values_.begin(), values_.end()}; }

  // The file (also for a store that could not use it), or empty for a store made in memory.
  const std::filesystem::path& path() const { return path_; }
  // Whether nothing set is kept in a file: a store made in memory, or one that cannot
  // write its file (why: notKept()).
  bool inMemory() const { return !writer_; }
  const std::string& notKept() const { return notKept_; }

 private:
  enum class Opened { Ok, NotAStore, CannotOpen, HotJournal };

  explicit SettingsStore(std::filesystem::path path);
  // Whether an existing file is a readable store, without changing it or its log.
  // immutable: reads the file alone, without SQLite's lock, log or index.
  static Opened Probe(const std::filesystem::path& path, std::string& why, bool immutable = false);
  // Opens (or makes) the store and configures it.
  static Opened TryOpen(const std::filesystem::path& path, sqlite3*& db, std::string& why);
  // Locks, opens and recovers the file at path_ and starts the writer; otherwise leaves a
  // store that keeps nothing, with the reason logged. keepMemory: the values in memory are
  // the store's (it is being made again), not what the file holds.
  void Attach(bool keepMemory);
  // Reads every key and value of the file into values_, leaving out (and naming in
  // damaged) those that fail their checksum; false when some did.
  bool Load(sqlite3* db, std::string* damaged = nullptr);
  // What the file at path_ holds, read without writing anything; false with why.
  bool LoadReadOnly(std::string& why);
  void KeepNothing(std::string reason) { notKept_ = std::move(reason); }
  // The file was removed or replaced: make it again with what memory holds.
  void Remake();
  // Journals a delete-all and every value in memory, in one write.
  void WriteEverything();
  void Apply(const SettingsChange& change);

  // Sets in memory and adds the change to changes_.
  void Put(std::string_view key, StoredValue value);
  // Sets in memory and journals; false when it was not kept.
  bool Set(std::string_view key, StoredValue value);
  // Hands the changes to the writer, and logs what it could not do. False when they could
  // not be journalled (the writer still commits them, if it can).
  bool Journal(std::vector<SettingsChange>& changes);
  void TakeMessages();
  // The trace line of a change that was not kept.
  void TraceNotKept(const char* change, std::string_view key, const StoredValue* value) const;
  const StoredValue* Find(std::string_view key, StoredValue::Type type) const;

  std::filesystem::path path_;
  std::map<std::string, StoredValue, std::less<>> values_;  // byte order, as SQLite's
  std::unique_ptr<SettingsLock> lock_;                      // held while writer_ runs
  std::unique_ptr<SettingsWriter> writer_;                  // null: nothing is kept
  std::string notKept_;                                     // why nothing is kept (empty for a store made in memory)
  std::string failure_;                                     // why the last journal write failed ("" once one succeeds)
  std::vector<SettingsChange> changes_;                     // reused for every set
};

}  // namespace platform
