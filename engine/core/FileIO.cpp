/*
 * Reads whole files into strings and replaces files by way of a temporary sibling. Writing uses
 * POSIX descriptors because the bytes must be flushed before the rename. The functions share no
 * state and report failure through their return values.
 */
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::fileio {

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  // An empty file sets failbit on ss, not on in, so it yields an empty string rather than none.
  ss << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return ss.str();
}

namespace {
// Call this before close or unlink, which may overwrite the errno it reports.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}
}  // namespace

bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text, std::string* error) {
  std::filesystem::path tmp = path;
  tmp += ".tmp";
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(error, "cannot create " + tmp.string());
  const char* p = text.data();
  size_t left = text.size();
  // A write may be partial: if 4 of 10 bytes are taken, p advances 4 and left becomes 6. Empty
  // text skips the loop.
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail(error, "cannot write " + tmp.string());
      ::close(fd);
      ::unlink(tmp.c_str());
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Flushed before the rename; otherwise a crash could leave the new name on incomplete contents.
  if (::fsync(fd) != 0) {
    Fail(error, "cannot flush " + tmp.string());
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  }
  ::close(fd);
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    Fail(error, "cannot replace " + path.string());
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself durable.
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  // Matches anywhere in the name, so "a..b" is refused too.
  if (name.find("..") != std::string::npos) return false;
  return true;
}

}  // namespace engine::fileio
