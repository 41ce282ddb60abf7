#pragma once
// SettingsWriter: carries the settings store's changes into its SQLite file on a thread of
// its own, so that the main thread never waits for SQLite, its log or the disk.
//
// Write, on the main thread, appends the change to a change journal beside the store (one
// write() of a few dozen bytes: in the kernel when it returns, so a killed process loses
// nothing) and queues it. The writer thread takes what is queued, applies it to the store
// in one transaction that also records the sequence number of the last change applied,
// and commits it durably (synchronous = FULL). It folds SQLite's write-ahead log into the
// file (a TRUNCATE checkpoint) once the log holds CHECKPOINT_FRAMES pages, and when asked.
// The writer thread is the only one that touches the connection: no lock of SQLite's is
// ever taken by the main thread, and nothing the writer waits for (a checkpoint, an fsync,
// another process's lock) can reach it.
//
// There are two journal files, "<store>-changes-0" and "-changes-1". The main thread
// appends to the active one; once it passes ROTATE_BYTES, the writer makes the other one
// active and, when every change in the full one has been committed, empties it. A journal
// record carries its sequence number and a checksum, so that opening (Recover) replays
// exactly the changes that were journalled but not yet committed, in order, and ignores a
// record cut off by a kill and records already committed.
//
// Save's durability barrier is Sync: an fdatasync of the journals (committed changes are
// durable already).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/StoredValue.h"

struct sqlite3;

namespace platform {

struct SettingsChange {
  enum class Kind : std::uint8_t { Set, Delete, DeleteAll };
  Kind kind = Kind::Set;
  std::uint64_t seq = 0;  // given by Write
  std::string key;        // Set and Delete
  StoredValue value;      // Set
};

class SettingsWriter {
 public:
  // A journal past this size is swapped for the other one.
  static constexpr long ROTATE_BYTES = 64 * 1024;
  // Pages in SQLite's write-ahead log after which the writer checkpoints.
  static constexpr int CHECKPOINT_FRAMES = 64;

  // The journal files of the store at path.
  static std::filesystem::path JournalPath(const std::filesystem::path& store, int which);
  // Before Start: makes the table of the last committed change when missing, applies the
  // journalled changes after it, in order, then empties the journals. lastSeq is the last
  // sequence number in use. False, with why, when that failed (the journals are kept).
  static bool Recover(sqlite3* db, const std::filesystem::path& store, std::uint64_t& lastSeq, std::string& why);

  // Takes over the connection (closed by the destructor) and starts the thread. A journal
  // that cannot be opened leaves journalError() set: changes are then kept only once the
  // writer has committed them.
  SettingsWriter(sqlite3* db, const std::filesystem::path& store, std::uint64_t lastSeq);
  // Commits whatever is queued, checkpoints, stops the thread, removes the journals when
  // everything in them was committed, and closes the connection.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Main thread. Journals the change, then queues it; never waits for the writer beyond
  // the hand-over of the queue. False (errno kept) when the journal write failed.
  bool Write(SettingsChange change);
  // Main thread: fdatasync of both journals. False (errno kept) on failure.
  bool Sync();
  // Asks for a checkpoint soon; returns at once.
  void RequestCheckpoint();
  // The first failure of the writer thread since the last call ("" when none).
  std::string TakeError();
  const std::string& journalError() const { return journalError_; }

 private:
  void Run();
  bool Apply(const std::vector<SettingsChange>& batch);
  void Rotate();
  void Fail(const std::string& what);

  sqlite3* db_;
  std::filesystem::path store_;
  std::string journalError_;
  int journals_[2] = {-1, -1};
  std::atomic<int> active_{0};
  std::atomic<bool> appending_{false};        // the main thread is inside a journal write
  std::atomic<std::uint64_t> lastJournaled_;  // the last change written to a journal
  std::uint64_t nextSeq_;                     // main thread
  std::string record_;                        // main thread: the record being written

  // Writer thread only.
  std::uint64_t applied_;
  std::uint64_t fullJournalEnds_ = 0;  // the last change in the inactive journal; 0: it is empty
  std::vector<SettingsChange> retry_;  // a batch whose commit failed
  int logPages_ = 0;                   // pages in SQLite's log after the last commit

  std::mutex mutex_;  // guards queue_, error_ and the wake-up
  std::condition_variable wake_;
  std::vector<SettingsChange> queue_;
  bool checkpointAsked_ = false;
  bool stop_ = false;
  std::string error_;
  std::atomic<bool> failed_{false};
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace platform
