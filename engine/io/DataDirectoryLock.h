#pragma once
// One running program per data directory: an advisory lock (flock) on "data.lock" in the
// directory, held for as long as this object lives. The file holds the holder's process id,
// so a second program can name it. The lock goes with the process, so a program that is
// killed never leaves the directory locked. A lock file that is a link, not a regular file,
// or has other hard links is refused rather than written through.
#include <sys/types.h>

#include <filesystem>
#include <string>

namespace engine {

class DataDirectoryLock {
 public:
  static constexpr const char* kFileName = "data.lock";
  enum class State {
    Held,         // this program owns the directory
    Busy,         // another running program holds it
    Unavailable,  // the lock cannot be taken: read-only, not a directory, a link, no permission
  };

  // Creates the directory when it is missing and tries to take the lock, without waiting.
  explicit DataDirectoryLock(const std::filesystem::path& directory);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

  State state() const { return state_; }
  // Busy: the process id of the program that holds the lock (0 when it cannot be read).
  long holderPid() const { return holderPid_; }
  // Unavailable: why.
  const std::string& error() const { return error_; }
  // True while the lock file at the path is still the one locked; false, with why, once it
  // has been removed or replaced (another program could then take a lock of its own).
  bool StillHeld(std::string& why) const;

 private:
  void WritePid();
  void Release();
  static long ReadPid(int fd);

  std::filesystem::path file_;
  int fd_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
  State state_ = State::Unavailable;
  long holderPid_ = 0;
  std::string error_;
};

}  // namespace engine
