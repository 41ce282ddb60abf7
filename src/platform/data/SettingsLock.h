#pragma once
// SettingsLock: one writer per settings store file at a time. An advisory lock (flock) on a
// lock file beside the store ("<store>-lock"), held for as long as the store is open, with
// the holder's process id written in it so that a second process can name it. The kernel
// drops the lock when its holder dies, so a lock left by a dead process never blocks. The
// lock file stays when the store closes (removing it could let two processes lock two
// different files of the same name).

#include <filesystem>
#include <string>

namespace platform {

class SettingsLock {
 public:
  enum class Result {
    Held,         // this process writes the store
    HeldByOther,  // another process does; why names it
    CannotLock,   // no lock file can be made (why says why, errno kept): a read-only or full folder
  };

  SettingsLock() = default;
  ~SettingsLock();
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

  static std::filesystem::path PathOf(const std::filesystem::path& store);
  // Tries to take the lock of the store at path, without waiting. notice names anything
  // that was moved aside from the lock file's path (a link, a FIFO).
  Result Take(const std::filesystem::path& store, std::string& why, std::string& notice);
  // Whether the lock file was removed or replaced since it was taken (the lock then no
  // longer keeps another process out).
  bool Gone() const;

 private:
  int fd_ = -1;
  std::filesystem::path path_;
};

}  // namespace platform
