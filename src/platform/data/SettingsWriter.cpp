#include "platform/data/SettingsWriter.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int BUSY_TIMEOUT_MS = 100;  // another process's write; only the writer thread waits for it
// A wake-up that comes between the thread's look at the queue and its wait is missed (the
// main thread does not hold the mutex to notify); the thread looks again after this long.
constexpr auto IDLE_LOOK = std::chrono::seconds(1);
constexpr auto FAILED_RETRY = std::chrono::milliseconds(200);

constexpr const char* CREATE_APPLIED =
    "CREATE TABLE IF NOT EXISTS applied_change (id INTEGER PRIMARY KEY CHECK (id = 0), seq INTEGER NOT NULL)";

// Journal records: [u32 body size][u64 checksum of the body][body], the body being
// [u64 seq][u8 kind][u8 value type][u32 key size][key][value: 8 bytes for an int or a
// float, u32 size and bytes for text, nothing for null]. Native byte order: a journal is
// read back only by the machine that wrote it.
std::uint64_t Checksum(const char* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

template <class T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

void Encode(const SettingsChange& change, std::string& out) {
  std::string body;
  Put(body, change.seq);
  Put(body, static_cast<std::uint8_t>(change.kind));
  Put(body, static_cast<std::uint8_t>(change.value.type));
  Put(body, static_cast<std::uint32_t>(change.key.size()));
  body += change.key;
  switch (change.value.type) {
    case StoredValue::Type::Int: Put(body, change.value.integer); break;
    case StoredValue::Type::Float: Put(body, change.value.real); break;
    case StoredValue::Type::Text:
      Put(body, static_cast<std::uint32_t>(change.value.text.size()));
      body += change.value.text;
      break;
    case StoredValue::Type::Null:
    case StoredValue::Type::Other: break;
  }
  out.clear();
  Put(out, static_cast<std::uint32_t>(body.size()));
  Put(out, Checksum(body.data(), body.size()));
  out += body;
}

// Reads bytes as a T at pos, advancing it; false when too few remain.
template <class T>
bool Take(std::string_view in, std::size_t& pos, T& value) {
  if (in.size() - pos < sizeof(T)) return false;
  std::memcpy(&value, in.data() + pos, sizeof(T));
  pos += sizeof(T);
  return true;
}

bool TakeBytes(std::string_view in, std::size_t& pos, std::uint32_t size, std::string& out) {
  if (in.size() - pos < size) return false;
  out.assign(in.data() + pos, size);
  pos += size;
  return true;
}

bool Decode(std::string_view body, SettingsChange& change) {
  std::size_t pos = 0;
  std::uint8_t kind = 0;
  std::uint8_t type = 0;
  std::uint32_t keySize = 0;
  if (!Take(body, pos, change.seq) || !Take(body, pos, kind) || !Take(body, pos, type) || !Take(body, pos, keySize) ||
      !TakeBytes(body, pos, keySize, change.key)) {
    return false;
  }
  if (kind > static_cast<std::uint8_t>(SettingsChange::Kind::DeleteAll)) return false;
  if (type > static_cast<std::uint8_t>(StoredValue::Type::Text)) return false;
  change.kind = static_cast<SettingsChange::Kind>(kind);
  change.value.type = static_cast<StoredValue::Type>(type);
  std::uint32_t textSize = 0;
  switch (change.value.type) {
    case StoredValue::Type::Int: return Take(body, pos, change.value.integer) && pos == body.size();
    case StoredValue::Type::Float: return Take(body, pos, change.value.real) && pos == body.size();
    case StoredValue::Type::Text:
      return Take(body, pos, textSize) && TakeBytes(body, pos, textSize, change.value.text) && pos == body.size();
    default: return pos == body.size();
  }
}

// Every whole record of the journal; a record cut off by a kill, and anything after it, is
// not a change that returned.
std::vector<SettingsChange> ReadJournal(const fs::path& path) {
  std::vector<SettingsChange> changes;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return changes;  // none yet (a device would never end)
  std::ifstream in(path, std::ios::binary);
  if (!in) return changes;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string_view all(bytes);
  std::size_t pos = 0;
  for (;;) {
    std::uint32_t size = 0;
    std::uint64_t sum = 0;
    if (!Take(all, pos, size) || !Take(all, pos, sum) || all.size() - pos < size) break;
    const std::string_view body = all.substr(pos, size);
    pos += size;
    SettingsChange change;
    if (Checksum(body.data(), body.size()) != sum || !Decode(body, change)) break;
    changes.push_back(std::move(change));
  }
  return changes;
}

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Applies the changes and records the last one's number, in one transaction.
bool ApplyChanges(sqlite3* db, const std::vector<SettingsChange>& changes, std::string& why) {
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* mark = nullptr;
  auto finish = [&](bool ok) {
    if (!ok) why = sqlite3_errmsg(db);
    for (sqlite3_stmt* s : {set, remove, removeAll, mark}) sqlite3_finalize(s);
    if (!ok && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return ok;
  };
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK ||
      sqlite3_prepare_v2(db, "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value", -1, &set, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &remove, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "DELETE FROM settings", -1, &removeAll, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "INSERT INTO applied_change (id, seq) VALUES (0, ?1) ON CONFLICT (id) DO UPDATE SET seq = excluded.seq", -1, &mark, nullptr) != SQLITE_OK) {
    return finish(false);
  }
  for (const auto& change : changes) {
    sqlite3_stmt* s = change.kind == SettingsChange::Kind::Set      ? set
                      : change.kind == SettingsChange::Kind::Delete ? remove
                                                                     : removeAll;
    sqlite3_reset(s);
    if (change.kind != SettingsChange::Kind::DeleteAll) {
      sqlite3_bind_text64(s, 1, change.key.data(), change.key.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    if (change.kind == SettingsChange::Kind::Set) {
      const StoredValue& v = change.value;
      switch (v.type) {
        case StoredValue::Type::Int: sqlite3_bind_int64(s, 2, v.integer); break;
        case StoredValue::Type::Float: sqlite3_bind_double(s, 2, v.real); break;
        case StoredValue::Type::Text: sqlite3_bind_text64(s, 2, v.text.data(), v.text.size(), SQLITE_STATIC, SQLITE_UTF8); break;
        default: sqlite3_bind_null(s, 2); break;
      }
    }
    if (sqlite3_step(s) != SQLITE_DONE) return finish(false);
  }
  sqlite3_bind_int64(mark, 1, static_cast<sqlite3_int64>(changes.back().seq));
  if (sqlite3_step(mark) != SQLITE_DONE || Exec(db, "COMMIT") != SQLITE_OK) return finish(false);
  return finish(true);
}

int OnCommit(void* pages, sqlite3*, const char*, int logPages) {
  *static_cast<int*>(pages) = logPages;
  return SQLITE_OK;
}

}  // namespace

fs::path SettingsWriter::JournalPath(const fs::path& store, int which) {
  return fs::path(store.string() + "-changes-" + std::to_string(which));
}

bool SettingsWriter::Recover(sqlite3* db, const fs::path& store, std::uint64_t& lastSeq, std::string& why) {
  lastSeq = 0;
  if (Exec(db, CREATE_APPLIED) != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  sqlite3_stmt* read = nullptr;
  std::uint64_t applied = 0;
  if (sqlite3_prepare_v2(db, "SELECT seq FROM applied_change WHERE id = 0", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW) {
    applied = static_cast<std::uint64_t>(sqlite3_column_int64(read, 0));
  }
  sqlite3_finalize(read);
  lastSeq = applied;
  std::vector<SettingsChange> pending;
  for (int which : {0, 1}) {
    for (auto& change : ReadJournal(JournalPath(store, which))) {
      lastSeq = std::max(lastSeq, change.seq);
      if (change.seq > applied) pending.push_back(std::move(change));
    }
  }
  std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
  if (!pending.empty() && !ApplyChanges(db, pending, why)) return false;
  std::error_code ec;
  for (int which : {0, 1}) {
    if (fs::is_regular_file(JournalPath(store, which), ec)) fs::resize_file(JournalPath(store, which), 0, ec);
  }
  return true;
}

SettingsWriter::SettingsWriter(sqlite3* db, const fs::path& store, std::uint64_t lastSeq)
    : db_(db), store_(store), lastJournaled_(lastSeq), nextSeq_(lastSeq), applied_(lastSeq), thread_() {
  for (int which : {0, 1}) {
    journals_[which] = ::open(JournalPath(store, which).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (journals_[which] < 0 && journalError_.empty()) {
      journalError_ = JournalPath(store, which).string() + ": " + std::strerror(errno);
    }
  }
  // Every commit of the writer is durable when it returns: a change leaves its journal only
  // then. The writer checkpoints by itself (CHECKPOINT_FRAMES), never on a commit.
  Exec(db_, "PRAGMA synchronous = FULL");
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_wal_hook(db_, &OnCommit, &logPages_);
  thread_ = std::thread([this] { Run(); });
}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
  const bool allCommitted = retry_.empty() && applied_ >= lastJournaled_.load();
  for (int& fd : journals_) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  std::error_code ec;
  if (allCommitted) {
    for (int which : {0, 1}) fs::remove(JournalPath(store_, which), ec);
  }
  // The last connection to close folds the log into the file and removes it.
  sqlite3_close(db_);
}

bool SettingsWriter::Write(SettingsChange change) {
  change.seq = ++nextSeq_;
  Encode(change, record_);
  // The writer swaps journals only between two writes (see Rotate).
  appending_.store(true);
  const int fd = journals_[active_.load()];
  const bool written = fd >= 0 && ::write(fd, record_.data(), record_.size()) == static_cast<ssize_t>(record_.size());
  lastJournaled_.store(change.seq);
  appending_.store(false);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(change));
  }
  wake_.notify_one();
  return written;
}

bool SettingsWriter::Sync() {
  bool ok = true;
  for (int fd : journals_) {
    if (fd >= 0 && ::fdatasync(fd) != 0) ok = false;
  }
  return ok;
}

void SettingsWriter::RequestCheckpoint() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    checkpointAsked_ = true;
  }
  wake_.notify_one();
}

std::string SettingsWriter::TakeError() {
  if (!failed_.load(std::memory_order_acquire)) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  failed_ = false;
  return std::move(error_);
}

void SettingsWriter::Fail(const std::string& what) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (failed_) return;  // the first one until the main thread has taken it
  error_ = what;
  failed_ = true;
}

bool SettingsWriter::Apply(const std::vector<SettingsChange>& batch) {
  std::string why;
  if (ApplyChanges(db_, batch, why)) return true;
  Fail("cannot write the changes into the file: " + why);
  return false;
}

void SettingsWriter::Rotate() {
  const int current = active_.load();
  const int other = 1 - current;
  if (journals_[current] < 0 || journals_[other] < 0) return;
  // The full journal is emptied once everything in it is committed.
  if (fullJournalEnds_ != 0 && applied_ >= fullJournalEnds_ && ::ftruncate(journals_[other], 0) == 0) {
    fullJournalEnds_ = 0;
  }
  struct stat info {};
  if (fullJournalEnds_ != 0 || ::fstat(journals_[current], &info) != 0 || info.st_size <= ROTATE_BYTES) return;
  // Swap: the main thread's next write goes to the empty journal. One that had already
  // picked the full journal is waited for (a write() of a few dozen bytes), after which
  // nothing more is added to it and lastJournaled_ covers all of it.
  active_.store(other);
  while (appending_.load()) std::this_thread::yield();
  fullJournalEnds_ = lastJournaled_.load();
  if (applied_ >= fullJournalEnds_ && ::ftruncate(journals_[current], 0) == 0) fullJournalEnds_ = 0;
}

void SettingsWriter::Run() {
  for (;;) {
    std::vector<SettingsChange> batch;
    bool checkpoint = false;
    bool stopping = false;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait_for(lock, IDLE_LOOK, [this] { return stop_ || checkpointAsked_ || !queue_.empty(); });
      batch.swap(queue_);
      checkpoint = checkpointAsked_;
      checkpointAsked_ = false;
      stopping = stop_;
    }
    if (!retry_.empty()) {
      retry_.insert(retry_.end(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
      batch = std::move(retry_);
      retry_.clear();
    }
    if (!batch.empty()) {
      if (Apply(batch)) {
        applied_ = batch.back().seq;
      } else {
        // Kept for the next round; the journals keep them for the next start as well.
        retry_ = std::move(batch);
        if (stopping) return;
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, FAILED_RETRY, [this] { return stop_; });
        continue;
      }
    }
    Rotate();
    if (checkpoint || stopping || logPages_ >= CHECKPOINT_FRAMES) {
      const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
      if (rc == SQLITE_OK) {
        logPages_ = 0;
      } else if ((rc & 0xFF) != SQLITE_BUSY) {
        // Busy: another process is reading; the next commit tries again.
        Fail(std::string("cannot fold the log into the file: ") + sqlite3_errmsg(db_));
      }
    }
    if (stopping) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (queue_.empty()) return;
    }
  }
}

}  // namespace platform
