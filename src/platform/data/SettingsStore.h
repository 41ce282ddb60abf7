#pragma once
// SettingsStore: typed values under string keys, kept in an SQLite file (or in memory).
//
// Values are ints, floats or strings. A getter returns its default (0, 0.0f or "" unless
// given) when the key is missing or holds another type. Every set is written through at
// once, in its own transaction, to the write-ahead log: a process that is killed loses
// nothing already set. The log is synced to disk (a power cut loses nothing) only by Save,
// and folded into the main file only by Checkpoint, which the engine calls at safe points
// (scene loads, pause, quit): an automatic checkpoint can cost a whole frame, so there are
// none in the middle of play.
//
// Opening never fails the game: a file that is not a readable store (garbage, truncated,
// another program's database) is moved aside, kept under a new name, with an error in the
// log, and a fresh store starts in its place. What a kill while a new store was being made
// leaves (an empty file, a rollback journal) is recovered and used; a file that cannot be opened at all
// (no permission, locked folder) leaves the run with a store in memory and an error.
//
// Failures of a single operation (disk full, I/O error) are logged, once until the next
// success, and answered with the default; they never throw. Sets and deletes write the
// trace events prefs_set {key, value}, prefs_deleted {key} and prefs_deleted_all.
//
// Main thread only. One store per file per process; a second process on the same file
// works (SQLite's locking) but waits at most 100 ms for the other's write.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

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
  // Syncs the write-ahead log (one fsync); does not checkpoint.
  void Save();
  // Folds the write-ahead log into the main file and empties it. For safe points only.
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
  struct Statement;

  SettingsStore(sqlite3* db, std::filesystem::path path);
  // Whether an existing file is a readable store, without changing it or its log.
  static Opened Probe(const std::filesystem::path& path, std::string& why);
  // Opens (or makes) the store and configures it.
  static Opened TryOpen(const std::filesystem::path& path, sqlite3*& db, std::string& why);

  bool Check(int code, const char* what, std::string_view key) const;
  sqlite3_stmt* Ready(Statement& statement) const;

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  std::unique_ptr<Statement> set_, get_, delete_, deleteAll_, dump_, count_;
  mutable bool failing_ = false;  // an error was logged; the next one is not, until a success
};

}  // namespace platform
