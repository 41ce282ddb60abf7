/*
 * Takes a non-blocking flock on a file beside the store and, once it is held, keeps the descriptor
 * in fd_ for Gone to check and the destructor to close.
 */
#include "platform/data/SettingsLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <sys/file.h>
#include <unistd.h>

#include "platform/data/SettingsJournal.h"

namespace platform {

namespace fs = std::filesystem;

SettingsLock::~SettingsLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

fs::path SettingsLock::PathOf(const fs::path& store) { return fs::path(store.string() + "-lock"); }

SettingsLock::Result SettingsLock::Take(const fs::path& store, std::string& why, std::string& notice) {
  path_ = PathOf(store);
  const int fd = SettingsJournal::OpenRegular(path_, notice, why);
  if (fd < 0) return Result::CannotLock;
  int rc = 0;
  // Only an interrupting signal is retried; a lock held elsewhere ends the loop at once.
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    // Saved because close and building the message may overwrite errno, which the caller is
    // promised.
    const int cause = errno;
    if (cause != EWOULDBLOCK) {
      ::close(fd);
      why = path_.string() + ": " + std::strerror(cause);
      errno = cause;
      return Result::CannotLock;
    }
    // The spare last byte keeps the text terminated for strtol: "4711\n" gives 4711, an empty file
    // 0 and so no pid in why.
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    ::close(fd);
    const long pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    why = pid > 0 ? "in use by another process (pid " + std::to_string(pid) + ")" : "in use by another process";
    return Result::HeldByOther;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // Only the name of the holder is missing (a full disk): the lock itself holds.
  }
  fd_ = fd;
  return Result::Held;
}

bool SettingsLock::Gone() const { return SettingsJournal::FileGone(fd_, path_); }

}  // namespace platform
