#include "engine/io/AppendFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

AppendFile::~AppendFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool AppendFile::Open(std::string* error) {
  if (fd_ >= 0) return true;
  std::error_code ec;
  if (!path_.parent_path().empty()) std::filesystem::create_directories(path_.parent_path(), ec);
  if (ec) {
    if (error) *error = "cannot create " + path_.parent_path().string() + ": " + ec.message();
    return false;
  }
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd_ < 0) return Fail(error, "cannot open " + path_.string());
  return true;
}

bool AppendFile::AppendLine(std::string_view line, std::string* error) {
  if (!Open(error)) return false;
  std::string text(line);
  text += '\n';
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, "cannot write " + path_.string());
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace engine
