#include "engine/io/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace engine {

DataDirectoryLock::DataDirectoryLock(const std::filesystem::path& directory) {
  std::error_code ec;
  std::filesystem::create_directories(directory, ec);
  if (ec) {
    error_ = "cannot create " + directory.string() + ": " + ec.message();
    return;
  }
  std::filesystem::path file = directory / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    state_ = State::Held;
    WritePid();
    return;
  }
  if (errno != EWOULDBLOCK) {
    error_ = "cannot lock " + file.string() + ": " + std::strerror(errno);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Busy;
  // The holder writes its pid just after taking the lock; give it a moment.
  for (int attempt = 0; attempt < 20 && holderPid_ == 0; ++attempt) {
    holderPid_ = ReadPid(fd_);
    if (holderPid_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ::close(fd_);
  fd_ = -1;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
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
