/*
 * Keeps settings changes as a sequence of checksummed records in an append-only file. Encode turns
 * a change into bytes, Append writes them at the end, and Read or ReadAt pass the file's contents
 * to Parse, which returns the intact changes and counts the bytes it had to skip. A record is only
 * accepted if its mark, size, checksum and body agree, so a damaged stretch does not hide the
 * records after it. Open has to succeed before Append can write.
 */
#include "platform/data/SettingsJournal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Mark, body size and checksum, in that order. The checksum covers the body only.
constexpr std::size_t HEADER = 4 + 4 + 8;

// Stands in for ::write in tests; null means the real call.
std::atomic<SettingsJournal::WriteCall> writeCall{nullptr};
constexpr std::size_t CHUNK = 64 * 1024;

// The sum is stored in the file and compared on reading, so a change to the constants or to the
// order of the two steps would make existing records fail. The multiplication is meant to wrap
// around.
std::uint64_t Checksum(const char* data, std::size_t size) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i) {
    h ^= static_cast<unsigned char>(data[i]);
    h *= 1099511628211ull;
  }
  return h;
}

// Appends the value's bytes in the machine's own byte order; Take reads them back the same way.
template <class T>
void Put(std::string& out, T value) {
  char bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.append(bytes, sizeof(T));
}

// Needs pos to be at most in.size(), or the unsigned subtraction would wrap. A failed read leaves
// pos where it was, which keeps that true.
template <class T>
bool Take(std::string_view in, std::size_t& pos, T& value) {
  if (in.size() - pos < sizeof(T)) return false;
  std::memcpy(&value, in.data() + pos, sizeof(T));
  pos += sizeof(T);
  return true;
}

bool TakeBytes(std::string_view in, std::size_t& pos, std::uint32_t size, std::string& out) {
  // The size comes from the file, so it is compared with what is left before anything is copied.
  if (in.size() - pos < size) return false;
  out.assign(in.data() + pos, size);
  pos += size;
  return true;
}

// Reads the fields in the order Encode writes them. The numbers for kind and type are
// range-checked before they become enums, and the value must end exactly where the body ends. On
// false, change may be partly filled and must be dropped.
bool Decode(std::string_view body, SettingsChange& change) {
  std::size_t pos = 0;
  std::uint8_t kind = 0;
  std::uint8_t type = 0;
  std::uint32_t keySize = 0;
  if (!Take(body, pos, change.seq) || !Take(body, pos, kind) || !Take(body, pos, type) || !Take(body, pos, keySize) ||
      !TakeBytes(body, pos, keySize, change.key)) {
    return false;
  }
  if (change.seq == 0 || kind > static_cast<std::uint8_t>(SettingsChange::Kind::DeleteAll)) return false;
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

// Reads the whole of fd (a regular file of at most MAX_BYTES) in chunks.
std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[CHUNK];
  for (off_t at = 0;;) {
    // pread takes its own offset, so reading does not depend on the descriptor's file position or
    // move it.
    const ssize_t n = ::pread(fd, chunk, sizeof chunk, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
    at += n;
    // Ends the loop even if the file keeps growing after its size was checked.
    if (bytes.size() > static_cast<std::size_t>(SettingsJournal::MAX_BYTES)) break;
  }
  return bytes;
}

const char* KindOf(const struct stat& info) {
  if (S_ISLNK(info.st_mode)) return "a symbolic link";
  if (S_ISFIFO(info.st_mode)) return "a FIFO";
  if (S_ISDIR(info.st_mode)) return "a folder";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "a device";
  if (S_ISSOCK(info.st_mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

void SettingsJournal::SetWriteCallForTest(WriteCall call) { writeCall.store(call); }

// Finds a free name next to path but does not reserve it. If the name with the time stamp is
// taken, it tries the same name with -2, then -3, and so on.
fs::path SettingsAsideName(const fs::path& path) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  fs::path aside = path;
  aside += std::string(".unreadable-") + stamp;
  std::error_code ec;
  // symlink_status looks at the link itself, so a link with a missing target also counts as taken.
  // A name is free only if the same name with "-wal" is free too.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)) || fs::exists(fs::path(aside.string() + "-wal"), ec); ++n) {
    aside = path;
    aside += std::string(".unreadable-") + stamp + "-" + std::to_string(n);
  }
  return aside;
}

std::int64_t SettingsJournal::ValueChecksum(std::string_view key, const StoredValue& value) {
  std::string bytes;
  // The length in front keeps key and value apart: key "ab" with text "c" and key "a" with text
  // "bc" would otherwise give the same bytes.
  Put(bytes, static_cast<std::uint32_t>(key.size()));
  bytes += key;
  Put(bytes, static_cast<std::uint8_t>(value.type));
  switch (value.type) {
    case StoredValue::Type::Int: Put(bytes, value.integer); break;
    case StoredValue::Type::Float: Put(bytes, value.real); break;
    case StoredValue::Type::Text: bytes += value.text; break;
    default: break;
  }
  const std::uint64_t sum = Checksum(bytes.data(), bytes.size());
  std::int64_t signedSum = 0;
  // Copies the bits unchanged, so large sums come out negative; only equality means anything.
  std::memcpy(&signedSum, &sum, sizeof sum);
  return signedSum;
}

// Appends to out, so several records can be gathered and written in one go.
void SettingsJournal::Encode(const SettingsChange& change, std::string& out) {
  const std::size_t start = out.size();
  Put(out, MAGIC);
  // Places held for the size and checksum, which are known only once the body is complete.
  Put(out, std::uint32_t{0});
  Put(out, std::uint64_t{0});
  const std::size_t body = out.size();
  Put(out, change.seq);
  Put(out, static_cast<std::uint8_t>(change.kind));
  Put(out, static_cast<std::uint8_t>(change.value.type));
  Put(out, static_cast<std::uint32_t>(change.key.size()));
  out += change.key;
  switch (change.value.type) {
    case StoredValue::Type::Int: Put(out, change.value.integer); break;
    case StoredValue::Type::Float: Put(out, change.value.real); break;
    case StoredValue::Type::Text:
      Put(out, static_cast<std::uint32_t>(change.value.text.size()));
      out += change.value.text;
      break;
    case StoredValue::Type::Null:
    case StoredValue::Type::Other: break;
  }
  const auto size = static_cast<std::uint32_t>(out.size() - body);
  const std::uint64_t sum = Checksum(out.data() + body, size);
  // Offsets count from start, because out may already hold other records. With start at 40, the
  // size goes to 44, the checksum to 48, and the body begins at 56.
  std::memcpy(out.data() + start + 4, &size, sizeof size);
  std::memcpy(out.data() + start + 8, &sum, sizeof sum);
}

// Walks from record to record. Where one does not check out, it looks for the next mark and
// carries on from there.
SettingsJournal::Contents SettingsJournal::Parse(std::string_view all) {
  Contents contents;
  const std::string_view magic(reinterpret_cast<const char*>(&MAGIC), sizeof MAGIC);
  auto skip = [&](std::size_t from, std::size_t to) {
    // Each skip covers at least one byte, so a count of 0 reliably means that this is the first.
    if (contents.skippedBytes == 0) contents.firstSkipped = from;
    contents.skippedBytes += to - from;
  };
  std::size_t pos = 0;
  while (pos < all.size()) {
    std::size_t at = pos;
    std::uint32_t mark = 0;
    std::uint32_t size = 0;
    std::uint64_t sum = 0;
    const bool marked = Take(all, at, mark) && mark == MAGIC;
    if (marked && Take(all, at, size) && Take(all, at, sum) && all.size() - at >= size) {
      const std::string_view body = all.substr(at, size);
      SettingsChange change;
      if (Checksum(body.data(), body.size()) == sum && Decode(body, change)) {
        contents.changes.push_back(std::move(change));
        pos = at + size;
        continue;
      }
    }
    // The search starts one byte on, not after the stated size, because the size of a damaged
    // record may be wrong too. With damage from 40 and the next mark at 80, firstSkipped is 40 and
    // skippedBytes grows by 40.
    const std::size_t next = all.find(magic, pos + 1);
    if (next == std::string_view::npos) {
      // A record cut off at the end (a kill or power cut in the middle of the last write)
      // is not a change, and nothing to report; anything else is.
      const std::string_view rest = all.substr(pos);
      // Fewer bytes than a mark must match its beginning. Otherwise the rest must start with the
      // mark and be shorter than its header or stated body: 26 bytes with a size of 30 hold only
      // 10 body bytes, so it is torn. A full-length record with a bad checksum is reported.
      const bool tornTail = rest.size() < magic.size()
                                ? magic.substr(0, rest.size()) == rest
                                : marked && (rest.size() < HEADER || rest.size() - HEADER < size);
      if (!tornTail) skip(pos, all.size());
      break;
    }
    skip(pos, next);
    pos = next;
  }
  return contents;
}

// Opens or creates the file and returns a descriptor the caller must close. Something unsuitable
// at the path is renamed, not deleted, and a second attempt creates a new file. notice collects
// the moves; why is set only when -1 is returned.
int SettingsJournal::OpenRegular(const fs::path& path, std::string& notice, std::string& why) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    // O_NOFOLLOW makes a link fail instead of opening its target, O_NONBLOCK keeps the open from
    // waiting on a FIFO, and O_APPEND sends each write to the end of the file.
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat info {};
    std::string what;
    if (fd >= 0) {
      // Asks about the open descriptor, not the path, so the answer concerns the very file that
      // will be used.
      if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MAX_BYTES) {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        return fd;
      }
      what = S_ISREG(info.st_mode)
                 ? "a file of " + std::to_string(info.st_size) + " bytes, larger than the store writes"
                 : KindOf(info);
      ::close(fd);
    } else if (errno == ELOOP || errno == EISDIR || errno == ENXIO || errno == ENODEV || errno == EOPNOTSUPP) {
      // A link (never followed), a folder, or a FIFO or device that cannot be opened so.
      what = ::lstat(path.c_str(), &info) == 0 ? KindOf(info) : std::strerror(errno);
    } else {
      why = path.string() + ": " + std::strerror(errno);
      return -1;
    }
    const fs::path aside = SettingsAsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
      why = path.string() + " is " + what + " and cannot be moved aside: " + ec.message();
      // Sets errno again for the caller, since building the message may have changed it.
      errno = ec.value();
      return -1;
    }
    notice += (notice.empty() ? "" : "; ") + path.string() + " is " + what + ", not a file of the store; moved it to " +
              aside.string();
  }
  why = path.string() + ": keeps being replaced";
  return -1;
}

// Read-only look at a journal: it creates and moves nothing, and a missing or unsuitable file
// gives empty Contents.
SettingsJournal::Contents SettingsJournal::ReadAt(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  Contents contents;
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= MAX_BYTES) contents = Parse(ReadAll(fd));
  ::close(fd);
  return contents;
}

SettingsJournal::~SettingsJournal() { Close(false); }

bool SettingsJournal::Open(const fs::path& path, std::string& notice, std::string& why) {
  Close(false);
  path_ = path;
  fd_ = OpenRegular(path, notice, why);
  return fd_ >= 0;
}

SettingsJournal::Contents SettingsJournal::Read() const { return fd_ >= 0 ? Parse(ReadAll(fd_)) : Contents{}; }

// Repeats short writes until the bytes are out. True means the system took them; Sync is what asks
// for them to reach the disk.
bool SettingsJournal::Append(const std::string& bytes) {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const WriteCall call = writeCall.load(std::memory_order_relaxed);
    const ssize_t n = call ? call(fd_, bytes.data() + done, bytes.size() - done)
                           : ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A write of 0 bytes sets no errno, so it is reported as a full disk.
    const int cause = n == 0 ? ENOSPC : errno;
    if (done > 0) {
      // The part that was written goes again: nothing may follow a partial record.
      const off_t end = ::lseek(fd_, 0, SEEK_END);
      // If 10 of 40 bytes reached a file of 100, the end is now 110 and the file is cut back to
      // 100. This counts on no one else appending in between.
      if (end >= static_cast<off_t>(done)) (void)::ftruncate(fd_, end - static_cast<off_t>(done));
    }
    // lseek and ftruncate may have changed errno, so the cause of the failed write is put back.
    errno = cause;
    return false;
  }
  return true;
}

// No seek is needed afterwards, because O_APPEND puts the next write at the new end.
bool SettingsJournal::Empty() { return fd_ >= 0 && ::ftruncate(fd_, 0) == 0; }

// A closed journal has nothing to flush and counts as success.
bool SettingsJournal::Sync() { return fd_ < 0 || ::fdatasync(fd_) == 0; }

long SettingsJournal::Size() const {
  struct stat info {};
  return fd_ >= 0 && ::fstat(fd_, &info) == 0 ? static_cast<long>(info.st_size) : 0;
}

// A descriptor keeps working after its file is deleted or replaced, and writes then go to a file
// the path no longer reaches. Comparing inode and device reveals this. Without a usable descriptor
// the answer is false.
bool SettingsJournal::FileGone(int fd, const std::filesystem::path& path) {
  if (fd < 0) return false;
  struct stat mine {};
  struct stat there {};
  if (::fstat(fd, &mine) != 0) return false;
  return mine.st_nlink == 0 || ::lstat(path.c_str(), &there) != 0 || there.st_ino != mine.st_ino ||
         there.st_dev != mine.st_dev;
}

// path_ is kept after closing, so a later Close(true) can still remove the file.
void SettingsJournal::Close(bool remove) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (remove && !path_.empty()) {
    std::error_code ec;
    fs::remove(path_, ec);
  }
}

}  // namespace platform
