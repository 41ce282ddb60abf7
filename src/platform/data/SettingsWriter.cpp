#include "platform/data/SettingsWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <map>
#include <system_error>

#include <sqlite3.h>
#include <sys/stat.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr int BUSY_TIMEOUT_MS = 100;  // another process's write; only the writer thread waits for it
// A wake-up that comes between the thread's look at the queue and its wait is missed (the
// main thread does not hold the mutex to notify); the thread looks again after this long.
constexpr auto IDLE_LOOK = std::chrono::seconds(1);
constexpr auto FAILED_RETRY = std::chrono::milliseconds(200);
// How often the writer looks whether its files are still there.
constexpr auto WATCH_EVERY = std::chrono::milliseconds(100);

constexpr const char* CREATE_APPLIED =
    "CREATE TABLE IF NOT EXISTS applied_change (id INTEGER PRIMARY KEY CHECK (id = 0), seq INTEGER NOT NULL)";

int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// The number of the last change the file holds (0 when none, or no table yet).
std::uint64_t AppliedSeq(sqlite3* db) {
  sqlite3_stmt* read = nullptr;
  std::uint64_t applied = 0;
  if (sqlite3_prepare_v2(db, "SELECT seq FROM applied_change WHERE id = 0", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW) {
    applied = static_cast<std::uint64_t>(sqlite3_column_int64(read, 0));
  }
  sqlite3_finalize(read);
  return applied;
}

// Applies the changes and records the last one's number, in one transaction.
bool ApplyChanges(sqlite3* db, const std::vector<SettingsChange>& changes, std::string& why) {
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* mark = nullptr;
  auto finish = [&](bool ok) {
    if (!ok) {
      why = sqlite3_errmsg(db);
      if (const int cause = sqlite3_system_errno(db)) why += std::string(": ") + std::strerror(cause);
    }
    for (sqlite3_stmt* s : {set, remove, removeAll, mark}) sqlite3_finalize(s);
    if (!ok && !sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
    return ok;
  };
  if (Exec(db, "BEGIN IMMEDIATE") != SQLITE_OK ||
      sqlite3_prepare_v2(db,
                         "INSERT INTO settings (key, value, sum) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO UPDATE SET "
                         "value = excluded.value, sum = excluded.sum",
                         -1, &set, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "DELETE FROM settings WHERE key = ?1", -1, &remove, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "DELETE FROM settings", -1, &removeAll, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(
          db, "INSERT INTO applied_change (id, seq) VALUES (0, ?1) ON CONFLICT (id) DO UPDATE SET seq = excluded.seq",
          -1, &mark, nullptr) != SQLITE_OK) {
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
        case StoredValue::Type::Text:
          sqlite3_bind_text64(s, 2, v.text.data(), v.text.size(), SQLITE_STATIC, SQLITE_UTF8);
          break;
        default: sqlite3_bind_null(s, 2); break;
      }
      sqlite3_bind_int64(s, 3, SettingsJournal::ValueChecksum(change.key, v));
    }
    if (sqlite3_step(s) != SQLITE_DONE) return finish(false);
  }
  sqlite3_bind_int64(mark, 1, static_cast<sqlite3_int64>(changes.back().seq));
  if (sqlite3_step(mark) != SQLITE_DONE || Exec(db, "COMMIT") != SQLITE_OK) return finish(false);
  return finish(true);
}

// The same end state in fewer changes: the last change of each key after the last
// delete-all, which stays when there is one. In order of their numbers.
void Fold(std::vector<SettingsChange>& changes) {
  std::vector<SettingsChange> folded;
  std::map<std::string, SettingsChange, std::less<>> last;
  for (auto& change : changes) {
    if (change.kind == SettingsChange::Kind::DeleteAll) {
      last.clear();
      folded.clear();
      folded.push_back(std::move(change));
    } else {
      std::string key = change.key;
      last.insert_or_assign(std::move(key), std::move(change));
    }
  }
  for (auto& [key, change] : last) folded.push_back(std::move(change));
  std::sort(folded.begin(), folded.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
  changes = std::move(folded);
}

int OnCommit(void* pages, sqlite3*, const char*, int logPages) {
  *static_cast<int*>(pages) = logPages;
  return SQLITE_OK;
}

std::string Describe(const SettingsJournal::Contents& contents, const fs::path& path) {
  return "the change journal " + path.string() + " holds " + std::to_string(contents.skippedBytes) +
         " bytes from offset " + std::to_string(contents.firstSkipped) +
         " that are not whole change records (a checksum or the record's shape fails); skipped them";
}

}  // namespace

fs::path SettingsWriter::JournalPath(const fs::path& store, int which) {
  return fs::path(store.string() + "-changes-" + std::to_string(which));
}

std::vector<SettingsChange> SettingsWriter::Pending(sqlite3* db, const fs::path& store) {
  const std::uint64_t applied = AppliedSeq(db);
  std::vector<SettingsChange> pending;
  for (int which : {0, 1}) {
    for (auto& change : SettingsJournal::ReadAt(JournalPath(store, which)).changes) {
      if (change.seq > applied) pending.push_back(std::move(change));
    }
  }
  std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
  return pending;
}

SettingsWriter::SettingsWriter(sqlite3* db, const fs::path& store, std::vector<Message>& messages,
                               std::vector<SettingsChange>& replayed)
    : db_(db), store_(store), lastJournaled_(0), nextSeq_(0), applied_(0), thread_() {
  struct stat info {};
  if (::stat(store.c_str(), &info) == 0) {
    storeDevice_ = info.st_dev;
    storeInode_ = info.st_ino;
  }
  std::string recoverError;
  if (Exec(db_, CREATE_APPLIED) != SQLITE_OK) recoverError = sqlite3_errmsg(db_);
  const std::uint64_t applied = AppliedSeq(db_);
  std::uint64_t lastSeq = applied;
  std::uint64_t ends[2] = {0, 0};
  std::vector<SettingsChange> pending;
  for (int which : {0, 1}) {
    std::string notice;
    std::string why;
    if (!journals_[which].Open(JournalPath(store, which), notice, why) && journalError_.empty()) journalError_ = why;
    if (!notice.empty()) messages.push_back({true, notice});
    SettingsJournal::Contents contents = journals_[which].Read();
    if (contents.skippedBytes > 0) messages.push_back({false, Describe(contents, JournalPath(store, which))});
    for (auto& change : contents.changes) {
      lastSeq = std::max(lastSeq, change.seq);
      ends[which] = std::max(ends[which], change.seq);
      if (change.seq > applied) pending.push_back(std::move(change));
    }
  }
  std::sort(pending.begin(), pending.end(), [](const auto& a, const auto& b) { return a.seq < b.seq; });
  replayed = pending;
  applied_ = applied;
  if (pending.empty()) {
    applied_ = lastSeq;
  } else if (recoverError.empty() && ApplyChanges(db_, pending, recoverError)) {
    applied_ = pending.back().seq;
  } else {
    messages.push_back({true, "the changes made before the last exit cannot be written into it (" + recoverError +
                                  "); they stay in the change journal and are written once the file takes them"});
    retry_ = std::move(pending);
    commitFailing_ = true;
  }
  if (applied_ >= lastSeq) {
    for (auto& journal : journals_) journal.Empty();
  } else if (ends[1] > applied_) {
    fullJournalEnds_ = ends[1];  // appends go on in journal 0; journal 1 is emptied once committed
  }
  lastJournaled_ = lastSeq;
  nextSeq_ = lastSeq;
  activeBytes_ = journals_[0].Size();
  // Every commit of the writer is durable when it returns: a change leaves its journal only
  // then. The writer checkpoints by itself (CHECKPOINT_FRAMES), never on a commit.
  Exec(db_, "PRAGMA synchronous = FULL");
  sqlite3_busy_timeout(db_, BUSY_TIMEOUT_MS);
  sqlite3_wal_autocheckpoint(db_, 0);
  sqlite3_wal_hook(db_, &OnCommit, &logPages_);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (const std::system_error&) {
    // No threads on this platform (the browser build without them): every Write and
    // RequestCheckpoint does the writer's round at once, on the calling thread.
  }
}

SettingsWriter::~SettingsWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) {
    thread_.join();
  } else {
    while (Round(false)) {
    }
  }
  const bool allCommitted = retry_.empty() && applied_ >= lastJournaled_.load();
  for (auto& journal : journals_) journal.Close(allCommitted && !journal.Gone());
  // The last connection to close folds the log into the file and removes it.
  sqlite3_close(db_);
}

bool SettingsWriter::Write(std::vector<SettingsChange>& changes, std::string& why) {
  record_.clear();
  for (auto& change : changes) {
    change.seq = ++nextSeq_;
    SettingsJournal::Encode(change, record_);
  }
  // The writer swaps journals only between two writes (see Rotate).
  appending_.store(true);
  const int active = active_.load();
  if (active != seenActive_) {
    seenActive_ = active;
    activeBytes_ = 0;  // the writer makes a journal active only once it is empty
  }
  SettingsJournal& journal = journals_[active];
  bool written = false;
  if (!journal.isOpen()) {
    why = journalError_;
  } else if (activeBytes_ + static_cast<long>(record_.size()) > SettingsJournal::MAX_BYTES) {
    why = "the change journal is full (" + std::to_string(SettingsJournal::MAX_BYTES >> 20) +
          " MiB) while the file cannot be written";
  } else if (journal.Append(record_)) {
    activeBytes_ += static_cast<long>(record_.size());
    written = true;
  } else {
    why = std::strerror(errno);
  }
  if (!written) journalFailed_.store(true);
  lastJournaled_.store(nextSeq_);
  appending_.store(false);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& change : changes) queue_.push_back(std::move(change));
  }
  wake_.notify_one();
  if (!thread_.joinable()) Round(false);
  return written;
}

void SettingsWriter::RequestSync() {
  // No wake-up: a change journalled since the writer last looked has woken it already, and
  // one it took is committed durably, or, while commits fail, the retry looks again soon.
  syncAsked_.store(true, std::memory_order_relaxed);
}

void SettingsWriter::RequestCheckpoint() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    checkpointAsked_ = true;
  }
  wake_.notify_one();
  if (!thread_.joinable()) Round(false);
}

std::vector<SettingsWriter::Message> SettingsWriter::TakeMessages() {
  if (!hasMessages_.load(std::memory_order_acquire)) return {};
  std::lock_guard<std::mutex> lock(mutex_);
  hasMessages_ = false;
  return std::move(messages_);
}

void SettingsWriter::Say(bool error, std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  messages_.push_back({error, std::move(text)});
  hasMessages_ = true;
}

void SettingsWriter::Rotate() {
  const int current = active_.load();
  const int other = 1 - current;
  if (!journals_[current].isOpen() || !journals_[other].isOpen()) return;
  // The full journal is emptied once everything in it is committed.
  if (fullJournalEnds_ != 0 && applied_ >= fullJournalEnds_ && journals_[other].Empty()) fullJournalEnds_ = 0;
  if (fullJournalEnds_ != 0) return;
  if (!journalFailed_.load() && journals_[current].Size() <= ROTATE_BYTES) return;
  // Swap: the main thread's next write goes to the empty journal. One that had already
  // picked the full journal is waited for (a write() of a few dozen bytes), after which
  // nothing more is added to it and lastJournaled_ covers all of it.
  active_.store(other);
  while (appending_.load()) std::this_thread::yield();
  journalFailed_.store(false);
  fullJournalEnds_ = lastJournaled_.load();
  if (applied_ >= fullJournalEnds_ && journals_[current].Empty()) fullJournalEnds_ = 0;
}

bool SettingsWriter::FilesGone() const {
  struct stat info {};
  const bool storeGone =
      ::stat(store_.c_str(), &info) != 0 || info.st_ino != storeInode_ || info.st_dev != storeDevice_;
  return storeGone || journals_[0].Gone() || journals_[1].Gone();
}

void SettingsWriter::WatchFiles() {
  const auto now = std::chrono::steady_clock::now();
  if (lost_.load() || now - lastWatch_ < WATCH_EVERY) return;
  lastWatch_ = now;
  if (FilesGone()) lost_.store(true);
}

void SettingsWriter::Run() {
  while (Round(true)) {
  }
}

bool SettingsWriter::Round(bool threaded) {
  // Handed back to the main thread (cleared, with its room) at every take of the queue, so
  // that queueing a change allocates nothing once the two have grown.
  std::vector<SettingsChange>& batch = batch_;
  batch.clear();
  bool checkpoint = false;
  bool stopping = false;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    if (threaded) wake_.wait_for(lock, IDLE_LOOK, [this] { return stop_ || checkpointAsked_ || !queue_.empty(); });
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
    std::string why;
    if (ApplyChanges(db_, batch, why)) {
      applied_ = batch.back().seq;
      if (commitFailing_) {
        commitFailing_ = false;
        Say(false, "the file can be written again; every change made meanwhile is in it");
      }
    } else {
      if (!commitFailing_) {
        commitFailing_ = true;
        Say(true, "cannot write the changes into the file (" + why +
                      "); they stay in memory and in the change journal, and are written once the file takes them");
      }
      // Kept for the next round (the journals keep what they hold for the next start
      // as well), folded so that a long failure does not grow memory.
      retry_ = std::move(batch);
      if (retry_.size() > FOLD_CHANGES) Fold(retry_);
      if (syncAsked_.exchange(false)) {
        for (auto& journal : journals_) journal.Sync();
      }
      // A full disk: folding the log in gives its space back for the next try.
      if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) == SQLITE_OK) {
        logPages_ = 0;
      }
      Rotate();
      WatchFiles();
      if (stopping) return false;
      if (threaded) {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait_for(lock, FAILED_RETRY, [this] { return stop_; });
      }
      return threaded;
    }
  }
  syncAsked_.store(false);  // everything taken so far is committed, durably
  Rotate();
  if (checkpoint || stopping || logPages_ >= CHECKPOINT_FRAMES) {
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (rc == SQLITE_OK) {
      logPages_ = 0;
      checkpointFailing_ = false;
    } else if ((rc & 0xFF) != SQLITE_BUSY && !checkpointFailing_) {
      // Busy: another process is reading; the next commit tries again.
      checkpointFailing_ = true;
      Say(true, std::string("cannot fold the log into the file: ") + sqlite3_errmsg(db_));
    }
  }
  WatchFiles();
  if (stopping) {
    std::lock_guard<std::mutex> lock(mutex_);
    return !queue_.empty();
  }
  return threaded;
}

}  // namespace platform
