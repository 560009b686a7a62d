/*
 * Appends lines to a file, opening it on first use and moving it aside when it would grow past a
 * limit. AppendLine calls Open, then Rotate if needed, then writes. The folder stays open beside
 * the file, and opening, renaming and deleting go through its descriptor, so they act on that same
 * folder even if its path changes meanwhile. `size_` tracks the file's length, which saves asking
 * the system before each line.
 */
#include "engine/io/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/io/FileIO.h"

namespace engine {

namespace {
// Reads errno, so call it before anything else can change that. It returns false so that callers
// can return its result directly.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}
// O_APPEND puts each write at the file's current end; O_NOFOLLOW makes opening fail if the name is
// a symbolic link.
constexpr int kFileFlags = O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
}  // namespace

AppendFile::AppendFile(std::filesystem::path path, std::filesystem::path root, Rotation rotation)
    : path_(std::move(path)), root_(std::move(root)), rotation_(rotation) {}

AppendFile::~AppendFile() { Close(); }

void AppendFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  if (dir_ >= 0) ::close(dir_);
  fd_ = dir_ = -1;
}

int AppendFile::OpenFolder(std::string* error) {
  if (!root_.empty()) {
    // With root /data and path /data/logs/a.txt this is logs/a.txt, and the folder opened is logs
    // beneath the root.
    const std::filesystem::path relative = path_.lexically_relative(root_);
    if (!fileio::IsPlainRelativePath(relative)) {
      if (error) *error = "refusing " + path_.string() + ": it is not inside " + root_.string();
      return -1;
    }
    return fileio::OpenDirectoryBeneath(root_, relative.parent_path(), true, error);
  }
  std::error_code ec;
  const std::filesystem::path folder = path_.parent_path().empty() ? "." : path_.parent_path();
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    if (error) *error = "cannot create " + folder.string() + ": " + ec.message();
    return -1;
  }
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) Fail(error, "cannot open " + folder.string());
  return dir;
}

bool AppendFile::Open(std::string* error) {
  if (fd_ >= 0) return true;
  dir_ = OpenFolder(error);
  if (dir_ < 0) return false;
  const std::string name = path_.filename().string();
  fd_ = ::openat(dir_, name.c_str(), kFileFlags, 0644);
  if (fd_ < 0) return Fail(error, "cannot open " + path_.string());
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return Fail(error, "cannot examine " + path_.string());
  if (!S_ISREG(st.st_mode)) {
    Close();
    // Set after Close, whose own calls may change errno.
    errno = EINVAL;
    return Fail(error, "cannot open " + path_.string() + " (not a regular file)");
  }
  if (st.st_nlink > 1) {
    // Another name for the same file may lie outside the data directory: start a new file
    // here and leave that one as it is.
    ::close(fd_);
    fd_ = -1;
    if (::unlinkat(dir_, name.c_str(), 0) != 0) return Fail(error, "cannot replace " + path_.string());
    // O_EXCL makes this fail if the name has come back since it was removed.
    fd_ = ::openat(dir_, name.c_str(), kFileFlags | O_EXCL, 0644);
    if (fd_ < 0) return Fail(error, "cannot open " + path_.string());
    st.st_size = 0;
  }
  size_ = static_cast<uint64_t>(st.st_size);
  return true;
}

// With keep = 3, .3 is deleted, .2 becomes .3, .1 becomes .2 and the file becomes .1. Going from
// the highest number down keeps a rename from overwriting a file not yet moved. Missing numbers
// are skipped, as those results are not checked.
bool AppendFile::Rotate(std::string* error) {
  const std::string name = path_.filename().string();
  auto numbered = [&](int n) { return name + "." + std::to_string(n); };
  if (rotation_.keep <= 0) {
    ::unlinkat(dir_, name.c_str(), 0);
  } else {
    ::unlinkat(dir_, numbered(rotation_.keep).c_str(), 0);
    for (int n = rotation_.keep - 1; n >= 1; --n) ::renameat(dir_, numbered(n).c_str(), dir_, numbered(n + 1).c_str());
    if (::renameat(dir_, name.c_str(), dir_, numbered(1).c_str()) != 0) return Fail(error, "cannot rotate " + path_.string());
  }
  // The descriptor still refers to the renamed file, so it must be closed for Open to start a new
  // one.
  Close();
  return Open(error);
}

bool AppendFile::AppendLine(std::string_view line, std::string* error) {
  if (!Open(error)) return false;
  // The 1 is for the newline: at 90 bytes with a limit of 100, a line of 9 still fits and one of
  // 10 rotates. An empty file is not rotated, so a line longer than the limit is written whole. A
  // limit of 0 turns rotation off.
  if (rotation_.maxBytes > 0 && size_ > 0 && size_ + line.size() + 1 > rotation_.maxBytes && !Rotate(error))
    return false;
  std::string text(line);
  text += '\n';
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    // A write may take only part of the text, so the loop goes on from where it stopped.
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(error, "cannot write " + path_.string());
    }
    p += n;
    left -= static_cast<size_t>(n);
    size_ += static_cast<uint64_t>(n);
  }
  return true;
}

}  // namespace engine
