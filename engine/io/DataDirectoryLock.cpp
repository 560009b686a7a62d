#include "engine/io/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace engine {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) : file_(directory / kFileName) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error_ = "cannot create " + directory.string() + ": " + ec.message();
    return;
  }
  // Never truncated on open: until the lock is ours the file belongs to whoever holds it.
  fd_ = ::open(file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    const int err = errno;
    error_ = "cannot open " + file_.string() + ": " + std::strerror(err);
    if (err == ELOOP) error_ += " (it is a symbolic link, which is not followed)";
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    error_ = file_.string() + (S_ISREG(st.st_mode) ? " has other hard links, so writing it could change a file elsewhere"
                                                   : " is not a regular file");
    Release();
    return;
  }
  device_ = st.st_dev;
  inode_ = st.st_ino;
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    WritePid();
    return;
  }
  if (errno != EWOULDBLOCK) {
    error_ = "cannot lock " + file_.string() + ": " + std::strerror(errno);
    Release();
    return;
  }
  state_ = State::Busy;
  // The holder writes its pid just after taking the lock; give it a moment.
  for (int attempt = 0; attempt < 20 && holderPid_ == 0; ++attempt) {
    holderPid_ = ReadPid(fd_);
    if (holderPid_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  Release();
}

DataDirectoryLock::~DataDirectoryLock() { Release(); }  // releases the lock

void DataDirectoryLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool DataDirectoryLock::StillHeld(std::string& why) const {
  if (state_ != State::Held) {
    why = "the data directory is not locked by this program";
    return false;
  }
  struct stat st {};
  if (::lstat(file_.c_str(), &st) != 0) {
    why = file_.string() + " was removed while this program ran, so another program may be using the directory";
    return false;
  }
  if (st.st_dev != device_ || st.st_ino != inode_) {
    why = file_.string() + " was replaced while this program ran, so another program may be using the directory";
    return false;
  }
  return true;
}

void DataDirectoryLock::WritePid() {
  std::string text = std::to_string(::getpid()) + "\n";
  // Written in place: the file must stay the locked one, so no temporary and rename here.
  // A failure here only costs the other program the pid in its message.
  if (::pwrite(fd_, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()))
    (void)!::ftruncate(fd_, static_cast<off_t>(text.size()));
}

long DataDirectoryLock::ReadPid(int fd) {
  char buffer[32] = {};
  ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  long pid = std::strtol(buffer, &end, 10);
  return end != buffer && *end == '\n' && pid > 0 ? pid : 0;
}

}  // namespace engine
