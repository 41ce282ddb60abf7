#pragma once
// SettingsWriter: carries the settings store's changes into its SQLite file on a thread of
// its own, so that the main thread never waits for SQLite, its log or the disk.
//
// Write, on the main thread, appends the changes to a change journal beside the store (one
// write() of a few dozen bytes a change: in the kernel when it returns, so a killed process
// loses nothing) and queues them. The writer thread takes what is queued, applies it to
// the store in one transaction that also records the sequence number of the last change
// applied, and commits it durably (synchronous = FULL). It folds SQLite's write-ahead log
// into the file (a TRUNCATE checkpoint) once the log holds CHECKPOINT_FRAMES pages, when
// asked, and when a commit fails (a full disk: the log's space comes back). The writer
// thread is the only one that touches the connection: no lock of SQLite's is ever taken by
// the main thread, and nothing the writer waits for (a checkpoint, an fsync, another
// process's lock) can reach it.
//
// There are two journal files, "<store>-changes-0" and "-changes-1" (see SettingsJournal).
// The main thread appends to the active one; once it passes ROTATE_BYTES, or a write to it
// failed, the writer makes the other one active and, when every change in the full one has
// been committed, empties it. Opening replays exactly the changes that were journalled but
// not yet committed, in order; those it cannot commit (the file locked by another program,
// a full disk) stay in their journal and in the thread's queue until they are committed. A
// commit that fails is tried again every FAILED_RETRY, with its changes folded to the last
// change of each key so that memory stays bounded however long the failure lasts.
//
// Where no thread can be started (the browser build without threads) the writer's rounds
// run inline, on the main thread, at each Write and RequestCheckpoint: the same journal and
// commits, in the same order, only without the hand-over.
//
// RequestSync (Save) asks the writer for the durability barrier: every change journalled so
// far is durable once the writer has committed it, and while commits fail the writer
// fdatasyncs the journals instead. The main thread never waits for it.
//
// The writer also watches the files: a store or journal removed or replaced while the game
// runs (the folder deleted) sets lost(), and the store makes itself again.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/types.h>

#include "platform/data/SettingsJournal.h"

struct sqlite3;

namespace platform {

class SettingsWriter {
 public:
  // A journal past this size is swapped for the other one.
  static constexpr long ROTATE_BYTES = 64 * 1024;
  // Pages in SQLite's write-ahead log after which the writer checkpoints.
  static constexpr int CHECKPOINT_FRAMES = 64;
  // A failed batch longer than this is folded to the last change of each key.
  static constexpr std::size_t FOLD_CHANGES = 4096;

  struct Message {
    bool error = true;  // an error, or the news that it is over
    std::string text;
  };

  // The journal files of the store at path.
  static std::filesystem::path JournalPath(const std::filesystem::path& store, int which);
  // The changes journalled for the store at path after the last one its file holds, in
  // order, read without changing anything (for a store that another process writes, or in
  // a read-only folder). db is a read-only connection to it.
  static std::vector<SettingsChange> Pending(sqlite3* db, const std::filesystem::path& store);

  // Takes over the connection (closed by the destructor) and starts the thread. First opens
  // the journals (moving aside what is not one), makes the table of the last committed
  // change when missing and commits the journalled changes after it (those it cannot
  // commit yet stay journalled, and the thread commits them when it can). What it has to
  // say is added to messages; the journalled changes are added to replayed, in order (the
  // file read before holds none of them, and memory must show them). A journal that
  // cannot be opened leaves journalError() set: changes are then kept only once the writer
  // has committed them.
  SettingsWriter(sqlite3* db, const std::filesystem::path& store, std::vector<Message>& messages,
                 std::vector<SettingsChange>& replayed);
  // Commits whatever is queued, checkpoints, stops the thread, removes the journals when
  // everything in them was committed, and closes the connection.
  ~SettingsWriter();
  SettingsWriter(const SettingsWriter&) = delete;
  SettingsWriter& operator=(const SettingsWriter&) = delete;

  // Main thread. Numbers the changes, journals them in one write, then queues them; never
  // waits for the writer beyond the hand-over of the queue. False, with why, when the
  // journal write failed (the changes are queued all the same).
  bool Write(std::vector<SettingsChange>& changes, std::string& why);
  // Main thread: asks for the durability barrier (see above); returns at once.
  void RequestSync();
  // Asks for a checkpoint soon; returns at once.
  void RequestCheckpoint();
  // What the writer thread had to say since the last call (empty when nothing).
  std::vector<Message> TakeMessages();
  // The store's file or a journal was removed or replaced while it was open.
  bool lost() const { return lost_.load(std::memory_order_relaxed); }
  // Looks now (any thread): the store's file or a journal is no longer the one opened.
  bool FilesGone() const;
  const std::string& journalError() const { return journalError_; }

 private:
  void Run();
  // One round of the writer: commits what is queued, swaps journals, checkpoints when due.
  // threaded: waits for work first, and true means "go on"; otherwise (no thread: called
  // inline by Write, RequestCheckpoint and the destructor) it never waits, and true means
  // more is queued for another round while stopping. False once stopping with nothing left.
  bool Round(bool threaded);
  void Rotate();
  void Say(bool error, std::string text);
  void WatchFiles();

  sqlite3* db_;
  std::filesystem::path store_;
  dev_t storeDevice_ = 0;
  ino_t storeInode_ = 0;
  std::string journalError_;
  SettingsJournal journals_[2];
  std::atomic<int> active_{0};
  std::atomic<bool> appending_{false};        // the main thread is inside a journal write
  std::atomic<bool> journalFailed_{false};    // a write to the active journal failed: swap it
  std::atomic<std::uint64_t> lastJournaled_;  // the last change written to a journal
  std::atomic<bool> syncAsked_{false};
  std::atomic<bool> lost_{false};
  std::uint64_t nextSeq_;  // main thread
  std::string record_;     // main thread: the records being written
  int seenActive_ = 0;     // main thread: the journal activeBytes_ counts
  long activeBytes_ = 0;   // main thread

  // Writer thread only.
  std::uint64_t applied_;
  std::uint64_t fullJournalEnds_ = 0;  // the last change in the inactive journal; 0: it is empty
  std::vector<SettingsChange> retry_;  // changes whose commit failed
  std::vector<SettingsChange> batch_;  // the round's changes (its room goes back to queue_)
  int logPages_ = 0;                   // pages in SQLite's log after the last commit
  bool commitFailing_ = false;
  bool checkpointFailing_ = false;
  std::chrono::steady_clock::time_point lastWatch_{};

  std::mutex mutex_;  // guards queue_, messages_ and the wake-up
  std::condition_variable wake_;
  std::vector<SettingsChange> queue_;
  bool checkpointAsked_ = false;
  bool stop_ = false;
  std::vector<Message> messages_;
  std::atomic<bool> hasMessages_{false};
  std::thread thread_;  // last: started once everything above exists
};

}  // namespace platform
