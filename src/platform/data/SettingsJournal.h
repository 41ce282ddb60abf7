#pragma once
// SettingsJournal: one change journal file of the settings store ("<store>-changes-0" or
// "-1"), and the record format its changes are written in.
//
// A record is [u32 MAGIC][u32 body size][u64 checksum of the body][body], the body being
// [u64 seq][u8 kind][u8 value type][u32 key size][key][value: 8 bytes for an int or a float,
// u32 size and bytes for text, nothing for null], in the machine's byte order (a journal is
// read back only by the machine that wrote it). The marker makes records
// self-synchronising: reading skips what does not check out (a torn write, a flipped byte,
// garbage) and goes on at the next record, and says how much it skipped.
//
// Only a regular file is ever a journal: it is opened without following a link and
// without blocking (a FIFO or a device at its path is never read or written), and
// something else at the path, or a file larger than MAX_BYTES (no journal grows that
// far), is moved aside under a name of its own, with a message naming both paths.
//
// Append (main thread) writes a whole record or nothing: a write cut short (a full disk,
// a file-size limit) is truncated back, so that no record follows a partial one, and errno
// says why. Empty, Sync and Read may run on the writer thread while the main thread
// appends to the other journal.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/data/StoredValue.h"

namespace platform {

struct SettingsChange {
  enum class Kind : std::uint8_t { Set, Delete, DeleteAll };
  Kind kind = Kind::Set;
  std::uint64_t seq = 0;  // given by the writer
  std::string key;        // Set and Delete
  StoredValue value;      // Set
};

class SettingsJournal {
 public:
  static constexpr std::uint32_t MAGIC = 0x4A434B54;  // "TKCJ" in the file
  // A journal never grows past this: beyond it a change is not journalled (and says so).
  static constexpr long MAX_BYTES = 16L * 1024 * 1024;

  // For tests: the write() every journal's Append uses (null: the system's), to make
  // writes fail or come out short as a full disk does.
  using WriteCall = long (*)(int fd, const void* data, std::size_t size);
  static void SetWriteCallForTest(WriteCall call);

  // The checksum the store keeps beside each value in its file (column sum), so that a
  // flipped bit inside a stored value is found when the file is read.
  static std::int64_t ValueChecksum(std::string_view key, const StoredValue& value);

  // Appends the change as one record.
  static void Encode(const SettingsChange& change, std::string& out);

  struct Contents {
    std::vector<SettingsChange> changes;  // every valid record, in file order
    std::uintmax_t skippedBytes = 0;      // bytes that were not valid records (a torn last record is not counted)
    std::uintmax_t firstSkipped = 0;      // the offset of the first of them
  };
  // Every valid record of the bytes.
  static Contents Parse(std::string_view bytes);

  // Opens a file at path for the store (made when missing, read and written, never through
  // a link, only a regular file), moving aside whatever else is there: notice names what
  // was moved and where. False with why (errno kept) when no journal could be opened.
  static int OpenRegular(const std::filesystem::path& path, std::string& notice, std::string& why);
  // Reads the journal at path without changing anything (a store used by another process,
  // a read-only folder). Empty when there is none, or it is not a regular file.
  static Contents ReadAt(const std::filesystem::path& path);

  SettingsJournal() = default;
  ~SettingsJournal();
  SettingsJournal(const SettingsJournal&) = delete;
  SettingsJournal& operator=(const SettingsJournal&) = delete;

  // See OpenRegular.
  bool Open(const std::filesystem::path& path, std::string& notice, std::string& why);
  bool isOpen() const { return fd_ >= 0; }
  const std::filesystem::path& path() const { return path_; }

  // The whole file's records, read in chunks (the file is never larger than MAX_BYTES).
  Contents Read() const;
  // One write of the bytes; see the header.
  bool Append(const std::string& bytes);
  bool Empty();
  bool Sync();
  long Size() const;
  // Whether the file was removed or replaced since it was opened.
  bool Gone() const { return FileGone(fd_, path_); }
  // Whether the file open as fd (none: -1) is no longer the one at path: its last link
  // removed, or path now names another file or nothing.
  static bool FileGone(int fd, const std::filesystem::path& path);
  // Closes it and, with remove, deletes the file.
  void Close(bool remove);

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

// "path.unreadable-20240601-120000", with a number added if that name is taken.
std::filesystem::path SettingsAsideName(const std::filesystem::path& path);

}  // namespace platform
