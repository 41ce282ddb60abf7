#include "platform/data/SettingsStore.h"

#include <cerrno>
#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "platform/base/JsonText.h"
#include "platform/base/Log.h"
#include "platform/data/SettingsJournal.h"
#include "platform/data/SettingsLock.h"
#include "platform/data/SettingsWriter.h"
#include "platform/runtime/Trace.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Marks our files, so that another program's database is not mistaken for a store.
constexpr int APPLICATION_ID = 0x544B5354;  // "TKST"
constexpr int SCHEMA_VERSION = 2;           // 2: each value's checksum in column sum
constexpr int BUSY_TIMEOUT_MS = 100;

// The value column has no declared type, so SQLite keeps every value as it was bound:
// an int stays an integer, a float a real, a string text.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value, sum INTEGER) WITHOUT ROWID";

// Whether a failure of one of our own statements on an opened file comes from what the file
// holds. The statements are fixed and valid, so a plain SQL error (such as "unsupported file
// format", a header no SQLite version knows) is the file's fault too; the folder's and the
// system's failures (permissions, locks, I/O, memory) have codes of their own.
bool IsNotAStore(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR || primary == SQLITE_FORMAT;
}

// Runs sql and collects the first column of every row as text. Returns the SQLite code of
// the failure, or SQLITE_OK.
int Exec(sqlite3* db, const char* sql, std::vector<std::string>* rows = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    if (rows) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      rows->emplace_back(text ? text : "");
    }
  }
  sqlite3_finalize(statement);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::uintmax_t SizeOf(const fs::path& path) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  return ec ? 0 : size;
}

// A write that was cut off (a kill while the file was being made) leaves a journal that
// SQLite rolls back on the first read of a read-write connection; a read-only one cannot.
bool RollBackJournal(const fs::path& path, std::string& why) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
    rc = Exec(db, "SELECT count(*) FROM sqlite_schema");
  }
  if (rc != SQLITE_OK && !IsNotAStore(rc)) why = db ? sqlite3_errmsg(db) : "out of memory";
  sqlite3_close(db);
  return rc == SQLITE_OK || IsNotAStore(rc);
}


// The file as an SQLite URI read as immutable: no lock, no log, no shared-memory index.
std::string ImmutableUri(const fs::path& path) {
  std::string uri = "file:";
  for (const char c : fs::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char hex[] = "0123456789abcdef";
      uri += '%';
      uri += hex[static_cast<unsigned char>(c) >> 4];
      uri += hex[c & 0xF];
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

// Moves the file and its write-ahead log aside; the shared-memory index is only a cache of
// the log and goes. False (with why) when the file could not be moved.
bool MoveAside(const fs::path& path, fs::path& aside, std::string& why) {
  aside = SettingsAsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  if (ec) {
    why = ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-journal", "-changes-0", "-changes-1"}) {
    const fs::path companion(path.string() + suffix);
    if (fs::exists(companion, ec)) fs::rename(companion, fs::path(aside.string() + suffix), ec);
  }
  fs::remove(fs::path(path.string() + "-shm"), ec);
  return true;
}

}  // namespace

SettingsStore::SettingsStore(fs::path path) : path_(std::move(path)) {}

SettingsStore::~SettingsStore() {
  // A store whose file went away since the writer last looked is made again first, so
  // that closing it keeps what it holds. The writer then commits what is left, and closes.
  if (writer_ && (writer_->lost() || writer_->FilesGone())) Remake();
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore({}));
}

std::unique_ptr<SettingsStore> SettingsStore::InMemory(const std::vector<std::pair<std::string, StoredValue>>& values) {
  auto store = InMemory();
  for (const auto& [key, value] : values) store->values_.insert_or_assign(key, value);
  return store;
}

SettingsStore::Opened SettingsStore::Probe(const fs::path& path, std::string& why, bool immutable) {
  // The header first: most files that are not databases are known without opening them.
  std::string header(16, '\0');
  {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
      why = std::strerror(errno);
      return Opened::CannotOpen;
    }
    const std::size_t n = std::fread(header.data(), 1, header.size(), file);
    std::fclose(file);
    if (n == 0) {
      // What a kill before the first page was written leaves (SQLite rolls back any journal
      // of it on the read-write open): a new store. A log beside an empty file is kept.
      if (SizeOf(fs::path(path.string() + "-wal")) == 0) return Opened::Ok;
      why = "the file is empty";
      return Opened::NotAStore;
    }
    if (n < header.size() || header != std::string("SQLite format 3\0", 16)) {
      why = "not a database";
      return Opened::NotAStore;
    }
  }
  // Then a read-only look inside, which changes nothing: a damaged file and its log must be
  // kept as they are (a writable connection would fold the log into the file on closing).
  sqlite3* db = nullptr;
  auto answer = [&](Opened kind, std::string what) {
    why = std::move(what);
    sqlite3_close(db);
    return kind;
  };
  int rc = sqlite3_open_v2(immutable ? ImmutableUri(path).c_str() : path.c_str(), &db,
                           SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr);
  if (rc != SQLITE_OK) return answer(Opened::CannotOpen, db ? sqlite3_errmsg(db) : "out of memory");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  auto failed = [&](int code) {
    return answer(IsNotAStore(code) ? Opened::NotAStore : Opened::CannotOpen, sqlite3_errmsg(db));
  };
  std::vector<std::string> rows;
  if ((rc = Exec(db, "PRAGMA quick_check", &rows)) == SQLITE_READONLY_ROLLBACK) {
    return answer(Opened::HotJournal, sqlite3_errmsg(db));
  }
  if (rc != SQLITE_OK) return failed(rc);
  if (rows.empty() || rows.front() != "ok") {
    return answer(Opened::NotAStore, "damaged: " + (rows.empty() ? std::string("no answer") : rows.front()));
  }
  rows.clear();
  if ((rc = Exec(db, "PRAGMA application_id", &rows)) != SQLITE_OK) return failed(rc);
  const bool ours = !rows.empty() && rows.front() == std::to_string(APPLICATION_ID);
  const bool unmarked = !rows.empty() && rows.front() == "0";
  if (!ours && !unmarked) return answer(Opened::NotAStore, "another program's database");
  rows.clear();
  if ((rc = Exec(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", &rows)) != SQLITE_OK) return failed(rc);
  bool hasTable = false;
  bool hasApplied = false;
  for (const auto& name : rows) {
    hasTable = hasTable || name == "settings";
    hasApplied = hasApplied || name == "applied_change";
  }
  if (!hasTable && !rows.empty()) return answer(Opened::NotAStore, "a database without a settings table");
  // The tables the store writes, in the shape it writes them.
  const std::pair<const char*, std::vector<std::string>> shapes[] = {{"settings", {"key", "value", "sum"}},
                                                                     {"applied_change", {"id", "seq"}}};
  for (const auto& [table, columns] : shapes) {
    if (!(std::string(table) == "settings" ? hasTable : hasApplied)) continue;
    rows.clear();
    const std::string sql = std::string("SELECT name FROM pragma_table_info('") + table + "') ORDER BY cid";
    if ((rc = Exec(db, sql.c_str(), &rows)) != SQLITE_OK) return failed(rc);
    // A file of the first version has no checksums yet (TryOpen adds the column).
    const bool older = std::string(table) == "settings" && rows == std::vector<std::string>{"key", "value"};
    if (rows != columns && !older)
      return answer(Opened::NotAStore, std::string("a ") + table + " table of another shape");
  }
  return answer(Opened::Ok, {});
}

SettingsStore::Opened SettingsStore::TryOpen(const fs::path& path, sqlite3*& db, std::string& why) {
  db = nullptr;
  auto fail = [&](Opened kind, std::string what) {
    why = std::move(what);
    sqlite3_close(db);
    db = nullptr;
    return kind;
  };
  int rc =
      sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(Opened::CannotOpen, db ? sqlite3_errmsg(db) : "out of memory");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  auto failWith = [&](int code) {
    return fail(IsNotAStore(code) ? Opened::NotAStore : Opened::CannotOpen, sqlite3_errmsg(db));
  };

  std::vector<std::string> rows;
  if ((rc = Exec(db, "PRAGMA journal_mode = WAL", &rows)) != SQLITE_OK) return failWith(rc);
  if (rows.empty() || rows.front() != "wal") {
    Log::Warning("settings store '{}': no write-ahead log on this file system ({}); sets are slower", path.string(),
                 rows.empty() ? "?" : rows.front());
  }
  rows.clear();
  if ((rc = Exec(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'settings'", &rows)) !=
      SQLITE_OK) {
    return failWith(rc);
  }
  const bool hasTable = !rows.empty() && rows.front() == "1";
  if ((rc = Exec(db, "PRAGMA synchronous = NORMAL")) != SQLITE_OK) return failWith(rc);
  sqlite3_wal_autocheckpoint(db, 0);
  if (hasTable) {
    rows.clear();
    if ((rc = Exec(db, "SELECT count(*) FROM pragma_table_info('settings') WHERE name = 'sum'", &rows)) != SQLITE_OK) {
      return failWith(rc);
    }
    // A file of the first version: its values get their checksums as they are set again.
    if (rows.empty() || rows.front() != "1") {
      const std::string add =
          std::string("BEGIN; ALTER TABLE settings ADD COLUMN sum INTEGER; PRAGMA user_version = ") +
          std::to_string(SCHEMA_VERSION) + "; COMMIT";
      if ((rc = sqlite3_exec(db, add.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return failWith(rc);
    }
  } else {
    // The table and the marks in one transaction: a kill leaves all of them or none.
    const std::string make = std::string("BEGIN; ") + CREATE_TABLE +
                             "; PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                             "; PRAGMA user_version = " + std::to_string(SCHEMA_VERSION) + "; COMMIT";
    // (Closing the connection on failure rolls back what was begun.)
    if ((rc = sqlite3_exec(db, make.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return failWith(rc);
    // A new file holds its table from the start, not only in the log.
    sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  }
  return Opened::Ok;
}

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& path) {
  auto store = std::unique_ptr<SettingsStore>(new SettingsStore(path));
  store->Attach(false);
  return store;
}

void SettingsStore::Attach(bool keepMemory) {
  const fs::path& path = path_;
  auto inMemory = [&](const std::string& why) {
    Log::Error("settings store '{}' cannot be used ({}); settings are kept in memory for this run", path.string(), why);
    KeepNothing("the store cannot be used: " + why);
  };
  // What the file holds, for a run that cannot write it. what: "is in use by another
  // process (pid 12)", "cannot be written (why)".
  auto readOnly = [&](const std::string& what) {
    std::string readError;
    if (!keepMemory && !LoadReadOnly(readError)) {
      inMemory(what + "; reading it failed: " + readError);
      return;
    }
    Log::Error("settings store '{}' {}; this run plays on its values and keeps none of its changes", path.string(),
               what);
    KeepNothing(what);
  };
  std::error_code ec;
  const auto status = fs::status(path, ec);
  bool exists = fs::exists(status);
  if (exists && !fs::is_regular_file(status)) return inMemory("not a file");
  if (!exists && path.has_parent_path()) {
    fs::create_directories(path.parent_path(), ec);
    if (ec) return inMemory("cannot make its folder: " + ec.message());
  }

  // One writer per file: before anything of the file is looked at, moved or written.
  auto lock = std::make_unique<SettingsLock>();
  std::string why;
  std::string notice;
  const SettingsLock::Result locked = lock->Take(path, why, notice);
  if (!notice.empty()) Log::Error("settings store '{}': {}", path.string(), notice);
  if (locked == SettingsLock::Result::HeldByOther) return readOnly("is " + why);
  if (locked == SettingsLock::Result::CannotLock) {
    if (!exists) return inMemory("cannot write beside it: " + why);
    return readOnly("cannot be written (cannot write beside it: " + why + ")");
  }

  sqlite3* db = nullptr;
  Opened opened = exists ? Probe(path, why) : Opened::Ok;
  if (opened == Opened::HotJournal) {
    opened = RollBackJournal(path, why) ? Probe(path, why) : Opened::CannotOpen;
    if (opened == Opened::HotJournal) opened = Opened::CannotOpen;
  }
  if (opened == Opened::Ok) opened = TryOpen(path, db, why);
  // A file that cannot be written (a read-only file or folder, a full disk) is read if it
  // can be.
  if (opened == Opened::CannotOpen) return exists ? readOnly("cannot be written (" + why + ")") : inMemory(why);
  if (opened == Opened::NotAStore) {
    fs::path aside;
    std::string moveError;
    if (!MoveAside(path, aside, moveError)) return inMemory(why + "; moving it aside failed: " + moveError);
    Log::Error("settings store '{}' is not readable ({}); moved it to '{}' and started a fresh store", path.string(),
               why, aside.string());
    opened = TryOpen(path, db, why);
    if (opened != Opened::Ok) return inMemory(why);
  }
  std::vector<SettingsWriter::Message> messages;
  std::vector<SettingsChange> replayed;
  std::string damaged;
  if (!keepMemory && !Load(db, &damaged)) {
    // A flipped bit inside a value, which SQLite's own check cannot see: the file is moved
    // aside like any damaged one, and the fresh store keeps every value that checks out
    // (and the journalled changes after them).
    for (const auto& change : SettingsWriter::Pending(db, path)) Apply(change);
    sqlite3_close(db);
    db = nullptr;
    fs::path aside;
    std::string moveError;
    if (!MoveAside(path, aside, moveError)) {
      Log::Error("settings store '{}' is not readable (damaged: {}); moving it aside failed: {}", path.string(),
                 damaged, moveError);
      return KeepNothing("the store is damaged and cannot be moved aside");
    }
    Log::Error(
        "settings store '{}' is not readable (damaged: {}); moved it to '{}' and started a fresh store with the "
        "{} values that check out",
        path.string(), damaged, aside.string(), values_.size());
    if (TryOpen(path, db, why) != Opened::Ok) return inMemory(why);
    keepMemory = true;
  }
  writer_ = std::make_unique<SettingsWriter>(db, path, messages, replayed);
  lock_ = std::move(lock);
  notKept_.clear();
  for (const auto& message : messages) {
    if (message.error) {
      Log::Error("settings store '{}': {}", path.string(), message.text);
    } else {
      Log::Warning("settings store '{}': {}", path.string(), message.text);
    }
  }
  if (!keepMemory) {
    for (const auto& change : replayed) Apply(change);
  } else if (!damaged.empty()) {
    WriteEverything();
  }
  if (!writer_->journalError().empty()) {
    Log::Error("settings store '{}': cannot open the change journal ({}); a set is kept only once it is in the file",
               path.string(), writer_->journalError());
  }
}

bool SettingsStore::LoadReadOnly(std::string& why) {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return true;  // nothing yet
  // A read-only connection still needs to write SQLite's shared-memory index beside the
  // file; where none can be written (a read-only or full folder) and the log is empty, the
  // file alone holds everything, and is read as it is.
  bool immutable = false;
  if (Probe(path_, why, false) != Opened::Ok) {
    if (SizeOf(fs::path(path_.string() + "-wal")) != 0 || Probe(path_, why, true) != Opened::Ok) return false;
    immutable = true;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(immutable ? ImmutableUri(path_).c_str() : path_.c_str(), &db,
                      SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return false;
  }
  sqlite3_busy_timeout(db, BUSY_TIMEOUT_MS);
  Load(db);
  for (const auto& change : SettingsWriter::Pending(db, path_)) Apply(change);
  sqlite3_close(db);
  return true;
}

void SettingsStore::Apply(const SettingsChange& change) {
  switch (change.kind) {
    case SettingsChange::Kind::Set: values_.insert_or_assign(change.key, change.value); break;
    case SettingsChange::Kind::Delete:
      if (const auto it = values_.find(change.key); it != values_.end()) values_.erase(it);
      break;
    case SettingsChange::Kind::DeleteAll: values_.clear(); break;
  }
}

void SettingsStore::Remake() {
  Log::Error(
      "settings store '{}' was removed or replaced while the game ran; making it again there with the {} "
      "values held in memory",
      path_.string(), values_.size());
  writer_.reset();  // commits into what it had open, which is gone
  lock_.reset();
  Attach(true);
  WriteEverything();
}

void SettingsStore::WriteEverything() {
  if (!writer_) return;
  std::vector<SettingsChange> all;
  all.reserve(values_.size() + 1);
  all.push_back({SettingsChange::Kind::DeleteAll, 0, {}, {}});
  for (const auto& [key, value] : values_) all.push_back({SettingsChange::Kind::Set, 0, key, value});
  std::string why;
  if (!writer_->Write(all, why)) {
    failure_ = why;
    Log::Error("settings store '{}': cannot write the change journal ({}); a set is not kept until the file takes it",
               path_.string(), why);
  }
}

bool SettingsStore::Load(sqlite3* db, std::string* damaged) {
  sqlite3_stmt* all = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value, sum FROM settings", -1, &all, nullptr);
  if (rc != SQLITE_OK) rc = sqlite3_prepare_v2(db, "SELECT key, value, NULL FROM settings", -1, &all, nullptr);
  int bad = 0;
  while (all && (rc = sqlite3_step(all)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
    StoredValue value;
    switch (sqlite3_column_type(all, 1)) {
      case SQLITE_INTEGER:
        value.type = StoredValue::Type::Int;
        value.integer = sqlite3_column_int64(all, 1);
        break;
      case SQLITE_FLOAT:
        value.type = StoredValue::Type::Float;
        value.real = sqlite3_column_double(all, 1);
        break;
      case SQLITE_TEXT: {
        value.type = StoredValue::Type::Text;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        value.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 1)));
        break;
      }
      case SQLITE_NULL: break;
      default: value.type = StoredValue::Type::Other; break;
    }
    std::string name(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(all, 0)));
    // A value written with its checksum must still match it (no checksum: an older file).
    if (sqlite3_column_type(all, 2) == SQLITE_INTEGER &&
        sqlite3_column_int64(all, 2) != SettingsJournal::ValueChecksum(name, value)) {
      if (damaged && bad++ == 0) *damaged = "the stored value of '" + name + "' fails its checksum";
      continue;
    }
    values_.insert_or_assign(std::move(name), std::move(value));
  }
  if (rc != SQLITE_DONE) Log::Error("settings store '{}': cannot read it: {}", path_.string(), sqlite3_errmsg(db));
  sqlite3_finalize(all);
  if (damaged && bad > 1) *damaged += ", and " + std::to_string(bad - 1) + " more";
  return bad == 0;
}

void SettingsStore::TakeMessages() {
  for (const auto& message : writer_->TakeMessages()) {
    if (message.error) {
      Log::Error("settings store '{}': {}", path_.string(), message.text);
    } else {
      Log::Info("settings store '{}': {}", path_.string(), message.text);
    }
  }
}

bool SettingsStore::Journal(std::vector<SettingsChange>& changes) {
  if (writer_ && writer_->lost()) Remake();
  if (!writer_) return notKept_.empty();
  std::string why;
  const bool journalled = writer_->Write(changes, why);
  if (journalled && !failure_.empty()) {
    failure_.clear();
    Log::Info("settings store '{}': the change journal can be written again; sets are kept at once again",
              path_.string());
  } else if (!journalled && failure_.empty()) {
    failure_ = why;
    Log::Error("settings store '{}': cannot write the change journal ({}); a set is not kept until the file takes it",
               path_.string(), why);
  } else if (!journalled) {
    failure_ = why;
  }
  TakeMessages();
  return journalled;
}

void SettingsStore::TraceNotKept(const char* change, std::string_view key, const StoredValue* value) const {
  TraceEvent line("prefs_not_kept");
  line.String("change", change);
  if (std::string_view(change) != "delete_all") line.String("key", key);
  if (value) {
    switch (value->type) {
      case StoredValue::Type::Int: line.Int("value", value->integer); break;
      case StoredValue::Type::Float: line.Float("value", static_cast<float>(value->real)); break;
      case StoredValue::Type::Text: line.String("value", value->text); break;
      default: line.Null("value"); break;
    }
  }
  line.String("reason", writer_ ? failure_ : notKept_);
}

void SettingsStore::Put(std::string_view key, StoredValue value) {
  changes_.push_back({SettingsChange::Kind::Set, 0, std::string(key), value});
  if (const auto it = values_.find(key); it != values_.end()) {
    it->second = std::move(value);  // no new key string for a key already there
  } else {
    values_.emplace(std::string(key), std::move(value));
  }
}

bool SettingsStore::Set(std::string_view key, StoredValue value) {
  changes_.clear();
  Put(key, std::move(value));
  return Journal(changes_);
}

const StoredValue* SettingsStore::Find(std::string_view key, StoredValue::Type type) const {
  const auto it = values_.find(key);
  return it != values_.end() && it->second.type == type ? &it->second : nullptr;
}

void SettingsStore::SetInt(std::string_view key, int value) {
  StoredValue v;
  v.type = StoredValue::Type::Int;
  v.integer = value;
  if (Set(key, v)) {
    TraceEvent("prefs_set").String("key", key).Int("value", value);
  } else {
    TraceNotKept("set", key, &v);
  }
}

void SettingsStore::SetFloat(std::string_view key, float value) {
  StoredValue v;
  if (!std::isnan(value)) {  // NaN is kept as an empty value
    v.type = StoredValue::Type::Float;
    v.real = static_cast<double>(value);
  }
  if (Set(key, v)) {
    TraceEvent("prefs_set").String("key", key).Float("value", value);
  } else {
    TraceNotKept("set", key, &v);
  }
}

void SettingsStore::SetFloats(std::initializer_list<std::pair<std::string_view, float>> values) {
  changes_.clear();
  for (const auto& [key, value] : values) {
    StoredValue v;
    if (!std::isnan(value)) {
      v.type = StoredValue::Type::Float;
      v.real = static_cast<double>(value);
    }
    Put(key, std::move(v));
  }
  const bool kept = Journal(changes_);
  for (const auto& [key, value] : values) {
    if (kept) {
      TraceEvent("prefs_set").String("key", key).Float("value", value);
    } else {
      StoredValue v;
      v.type = std::isnan(value) ? StoredValue::Type::Null : StoredValue::Type::Float;
      v.real = static_cast<double>(value);
      TraceNotKept("set", key, &v);
    }
  }
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  StoredValue v;
  v.type = StoredValue::Type::Text;
  v.text = std::string(value);
  if (Set(key, v)) {
    TraceEvent("prefs_set").String("key", key).String("value", value);
  } else {
    TraceNotKept("set", key, &v);
  }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const StoredValue* v = Find(key, StoredValue::Type::Int);
  if (!v || v->integer < std::numeric_limits<int>::min() || v->integer > std::numeric_limits<int>::max()) {
    return defaultValue;
  }
  return static_cast<int>(v->integer);
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
  const StoredValue* v = Find(key, StoredValue::Type::Float);
  // Infinity is kept as set; a finite value beyond a float's range was not set by us.
  if (!v || (std::isfinite(v->real) && std::fabs(v->real) > FLT_MAX)) return defaultValue;
  return static_cast<float>(v->real);
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const StoredValue* v = Find(key, StoredValue::Type::Text);
  return v ? v->text : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
  if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
  changes_.clear();
  changes_.push_back({SettingsChange::Kind::Delete, 0, std::string(key), {}});
  if (Journal(changes_)) {
    TraceEvent("prefs_deleted").String("key", key);
  } else {
    TraceNotKept("delete", key, nullptr);
  }
}

void SettingsStore::DeleteAll() {
  values_.clear();
  changes_.clear();
  changes_.push_back({SettingsChange::Kind::DeleteAll, 0, {}, {}});
  if (Journal(changes_)) {
    TraceEvent("prefs_deleted_all");
  } else {
    TraceNotKept("delete_all", {}, nullptr);
  }
}

void SettingsStore::Save() {
  if (writer_ && writer_->lost()) Remake();
  if (!writer_) return;
  writer_->RequestSync();
  TakeMessages();
}

void SettingsStore::Checkpoint() {
  if (writer_ && writer_->lost()) Remake();
  if (writer_) writer_->RequestCheckpoint();
}

std::string SettingsStore::DumpJson() const {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : values_) {
    if (!first) out.push_back(',');
    first = false;
    AppendJsonString(out, key);
    out.push_back(':');
    switch (value.type) {
      case StoredValue::Type::Int: out += std::to_string(value.integer); break;
      case StoredValue::Type::Float:
        if (std::isfinite(value.real) && std::fabs(value.real) > FLT_MAX) {
          out += "null";  // not a float, so not set by us; GetFloat ignores it too
        } else {
          AppendJsonFloat(out, static_cast<float>(value.real));
        }
        break;
      case StoredValue::Type::Text: AppendJsonString(out, value.text); break;
      default: out += "null"; break;
    }
  }
  out.push_back('}');
  return out;
}

std::size_t SettingsStore::Count() const { return values_.size(); }

}  // namespace platform
