#include "engine/io/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string_view>

namespace engine::fileio {
namespace {

std::string Quoted(const std::filesystem::path& p) { return "\"" + p.string() + "\""; }

// Closes a descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, reporting whether the close itself succeeded (a late write error).
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

ReadResult Failure(ReadStatus status, std::string error) {
  ReadResult r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

ReadStatus StatusOfOpenError(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: return ReadStatus::Missing;
    case ELOOP: return ReadStatus::Link;
    default: return ReadStatus::Unreadable;
  }
}

// Reads until the end of the file or one byte past `maxBytes`.
bool ReadAll(int fd, size_t maxBytes, std::string& out) {
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<size_t>(n));
    if (out.size() > maxBytes) return true;
  }
}

// "<name>.tmp-<pid>-<16 hex digits>": unique per write, and recognisable as stray later.
// 64 random bits from the system. Read straight from it: setting up a std::random_device
// for every save asked the processor what it supports each time, which is slow in a VM.
uint64_t RandomBits() {
  uint64_t bits = 0;
  if (::getentropy(&bits, sizeof bits) == 0) return bits;
  std::random_device device;
  return (uint64_t{device()} << 32) ^ device();
}

std::filesystem::path TemporaryPathFor(const std::filesystem::path& path) {
  const uint64_t suffix = RandomBits();
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(suffix));
  std::filesystem::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + hex;
  return tmp;
}

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

bool WriteAll(int fd, const std::string& text) {
  const char* p = text.data();
  size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool AllDigits(const std::string& s, size_t from, size_t to, bool hex) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (!(hex ? std::isxdigit(c) : std::isdigit(c))) return false;
  }
  return true;
}

std::chrono::system_clock::time_point ModifiedAt(const struct stat& st) {
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

int RemoveStrayIn(const std::filesystem::path& directory, std::chrono::system_clock::time_point before, int depth) {
  int removed = 0;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
    const std::filesystem::path& entry = it->path();
    struct stat st {};
    if (::lstat(entry.c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (depth > 0) removed += RemoveStrayIn(entry, before, depth - 1);
      continue;
    }
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (!IsTemporaryName(entry.filename().string()) || ModifiedAt(st) >= before) continue;
    if (::unlink(entry.c_str()) == 0) ++removed;
  }
  return removed;
}

}  // namespace

ReadResult ReadFile(const std::filesystem::path& path, size_t maxBytes, Links links) {
  // O_NONBLOCK: opening a pipe planted at the path must not hang the program.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (links == Links::Refuse ? O_NOFOLLOW : 0);
  Fd fd(::open(path.c_str(), flags));
  if (!fd.valid()) {
    int err = errno;
    ReadStatus status = StatusOfOpenError(err);
    if (status == ReadStatus::Missing) return Failure(status, Quoted(path) + " does not exist");
    if (status == ReadStatus::Link) return Failure(status, Quoted(path) + " is a symbolic link, which is not followed");
    return Failure(status, Quoted(path) + " cannot be opened: " + std::strerror(err));
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return Failure(ReadStatus::Unreadable, Quoted(path) + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Failure(ReadStatus::NotRegular, Quoted(path) + " is not a regular file");
  auto tooLarge = [&] {
    return Failure(ReadStatus::TooLarge,
                   Quoted(path) + " is larger than the limit of " + std::to_string(maxBytes) + " bytes");
  };
  if (static_cast<uint64_t>(st.st_size) > maxBytes) return tooLarge();
  ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);
  ReadResult r;
  if (!ReadAll(fd.get(), maxBytes, r.text))
    return Failure(ReadStatus::Unreadable, Quoted(path) + " cannot be read: " + std::strerror(errno));
  if (r.text.size() > maxBytes) return tooLarge();  // it grew while being read
  r.status = ReadStatus::Ok;
  return r;
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  ReadResult r = ReadFile(path, kContentFileLimit, Links::Follow);
  if (!r.ok()) return std::nullopt;
  return std::move(r.text);
}

namespace {

// The temporary-file dance of WriteTextAtomic inside an open directory: `name` in `dirFd`,
// `shown` the path used in messages.
// A throwaway file written over where it is: true when done. False, with nothing written,
// when the path holds anything but a regular file of one link (the caller replaces it then).
bool WriteInPlaceAt(int dirFd, const std::string& name, const std::string& text) {
  Fd fd(::openat(dirFd, name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644));
  struct stat st {};
  if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  // Written first, cut to length after: no moment where the file is empty for the system to
  // treat as a replacement to write back at once.
  if (!WriteAll(fd.get(), text) || ::ftruncate(fd.get(), static_cast<off_t>(text.size())) != 0) return false;
  return fd.Close();
}

bool WriteAtomicAt(int dirFd, const std::string& name, const std::string& shown, const std::string& text,
                   std::string* error, Flush flush) {
  if (flush == Flush::Throwaway && WriteInPlaceAt(dirFd, name, text)) return true;
  const std::string tmpName = TemporaryPathFor(name).string();
  const std::string tmpShown = shown + tmpName.substr(name.size());
  // O_EXCL with O_NOFOLLOW: a file or link already at the name is an error, never a target.
  Fd fd(::openat(dirFd, tmpName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.valid()) return Fail(error, "cannot create " + tmpShown);
  auto abandon = [&](const std::string& what) {
    Fail(error, what);
    ::unlinkat(dirFd, tmpName.c_str(), 0);
    return false;
  };
  if (!WriteAll(fd.get(), text)) return abandon("cannot write " + tmpShown);
  if (flush == Flush::ToDisk && ::fsync(fd.get()) != 0) return abandon("cannot flush " + tmpShown);
  if (!fd.Close()) return abandon("cannot close " + tmpShown);
  // The rename replaces the directory entry only: a hard link at the name keeps pointing at
  // its old file, which is never written.
  if (::renameat(dirFd, tmpName.c_str(), dirFd, name.c_str()) != 0) return abandon("cannot replace " + shown);
  if (flush == Flush::ToDisk) ::fsync(dirFd);  // makes the rename itself durable
  return true;
}

}  // namespace

bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text, std::string* error, Flush flush) {
  std::filesystem::path dir = path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path();
  Fd dfd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!dfd.valid()) return Fail(error, "cannot open " + dir.string());
  return WriteAtomicAt(dfd.get(), path.filename().string(), path.string(), text, error, flush);
}

int OpenDirectoryBeneath(const std::filesystem::path& root, const std::filesystem::path& relative, bool create,
                         std::string* error) {
  int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    Fail(error, "cannot open " + root.string());
    return -1;
  }
  std::filesystem::path shown = root;
  for (const std::filesystem::path& part : relative) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    shown /= part;
    if (!IsPlainFileName(name)) {
      ::close(dir);
      errno = EINVAL;
      Fail(error, "refusing the path " + shown.string());
      return -1;
    }
    if (create && ::mkdirat(dir, name.c_str(), 0755) != 0 && errno != EEXIST) {
      Fail(error, "cannot create " + shown.string());
      ::close(dir);
      return -1;
    }
    int next = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int err = errno;
    ::close(dir);
    if (next < 0) {
      errno = err;
      // A link there reads as ELOOP, or ENOTDIR with O_DIRECTORY on some systems.
      Fail(error, "cannot open " + shown.string() + (err == ELOOP || err == ENOTDIR ? " (a link or not a folder, which is not followed)" : ""));
      return -1;
    }
    dir = next;
  }
  return dir;
}

bool WriteTextBeneath(const std::filesystem::path& root, const std::filesystem::path& relative,
                      const std::string& text, std::string* error, Flush flush) {
  if (!IsPlainRelativePath(relative)) {
    if (error) *error = "refusing to write " + (root / relative).string() + ": not a plain path inside " + root.string();
    return false;
  }
  Fd dir(OpenDirectoryBeneath(root, relative.parent_path(), true, error));
  if (!dir.valid()) return false;
  return WriteAtomicAt(dir.get(), relative.filename().string(), (root / relative).string(), text, error, flush);
}

bool IsPlainRelativePath(const std::filesystem::path& relative) {
  if (relative.empty() || relative.is_absolute()) return false;
  for (const std::filesystem::path& part : relative)
    if (!IsPlainFileName(part.string())) return false;
  return true;
}

bool IsTemporaryName(const std::string& name) {
  // The fixed names of earlier versions: "<name>.json.tmp", "<name>.txt.tmp".
  for (std::string_view old : {std::string_view(".json.tmp"), std::string_view(".txt.tmp")})
    if (name.size() > old.size() && name.compare(name.size() - old.size(), old.size(), old) == 0) return true;
  size_t at = name.rfind(".tmp-");
  if (at == std::string::npos || at == 0) return false;
  size_t pidStart = at + 5;
  size_t dash = name.find('-', pidStart);
  if (dash == std::string::npos) return false;
  return AllDigits(name, pidStart, dash, false) && name.size() - dash - 1 == 16 &&
         AllDigits(name, dash + 1, name.size(), true);
}

int RemoveStrayTemporaries(const std::filesystem::path& directory, std::chrono::system_clock::time_point before) {
  return RemoveStrayIn(directory, before, 1);
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
  if (name.find('\0') != std::string::npos) return false;
  if (name.find("..") != std::string::npos) return false;
  return true;
}

}  // namespace engine::fileio
