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
// before a kill are committed then. A file that cannot be opened at all (no permission,
// locked folder) leaves the run with a store in memory and an error.
//
// Failures (disk full, I/O error) are logged, once until the next success; they never
// throw, and the value stays set in memory for the run. Sets and deletes that were
// journalled write the trace events prefs_set {key, value}, prefs_deleted {key} and
// prefs_deleted_all.
//
// Main thread only; the writer thread has the SQLite connection to itself. One store per
// file at a time: a second process on the same file reads what was committed when it
// opened, and the two do not see each other's later sets.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/data/StoredValue.h"

struct sqlite3;

namespace platform {

struct SettingsChange;
class SettingsWriter;

class SettingsStore {
 public:
  // The store in the file at path (made, with its folders, when missing).
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& path);
  // A store that lives in memory only: for tests, and when no file can be used.
  static std::unique_ptr<SettingsStore> InMemory();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  void SetInt(std::string_view key, int value);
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

  // Durability barrier: when it returns, every value set so far survives a power cut.
  // Syncs the change journal (one fdatasync); what the writer committed is durable already.
  void Save();
  // Asks the writer thread to fold SQLite's log into the file now; returns at once.
  void Checkpoint();

  // Every key and value as one compact JSON object, keys in byte order: ints and floats as
  // numbers, strings as strings, empty values as null.
  std::string DumpJson() const;
  std::size_t Count() const;

  // The file, or empty for a store in memory.
  const std::filesystem::path& path() const { return path_; }
  bool inMemory() const { return path_.empty(); }

 private:
  enum class Opened { Ok, NotAStore, CannotOpen, HotJournal };

  explicit SettingsStore(std::filesystem::path path);
  // Whether an existing file is a readable store, without changing it or its log.
  static Opened Probe(const std::filesystem::path& path, std::string& why);
  // Opens (or makes) the store and configures it.
  static Opened TryOpen(const std::filesystem::path& path, sqlite3*& db, std::string& why);
  // Reads every key and value of the file into values_.
  void Load(sqlite3* db);

  // Sets in memory and journals; false when the journal write failed.
  bool Set(std::string_view key, StoredValue value);
  // Hands the change to the writer, and logs what it could not do. False when the change
  // could not be journalled (it is still committed by the writer, if it can).
  bool Journal(SettingsChange change);
  const StoredValue* Find(std::string_view key, StoredValue::Type type) const;

  std::filesystem::path path_;
  std::map<std::string, StoredValue, std::less<>> values_;  // byte order, as SQLite's
  std::unique_ptr<SettingsWriter> writer_;                    // null in memory
  bool failing_ = false;  // a journal error was logged; the next one is not, until a success
};

}  // namespace platform
