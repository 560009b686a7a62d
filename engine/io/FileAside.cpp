#include "engine/io/FileAside.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace engine::fileio {
namespace {

std::string UtcStamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  char withMicros[40];
  std::snprintf(withMicros, sizeof withMicros, "%s-%06d", text, static_cast<int>(micros));
  return withMicros;
}

// 32 random bits as hex: two copies made in the same millisecond, or under a clock set
// back, still get different names.
std::string UniqueSuffix() {
  uint32_t bits = 0;
  if (::getentropy(&bits, sizeof bits) != 0) bits = static_cast<uint32_t>(::getpid()) ^ static_cast<uint32_t>(std::clock());
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", bits);
  return hex;
}

// The kept copies of `path` other than `made`, oldest first by the time each was moved
// aside (the rename sets its change time; copies within one tick of that clock go by the
// time in their names), whatever a name planted or made under another clock says.
std::vector<std::filesystem::path> OlderCopiesOf(const std::filesystem::path& path, const std::filesystem::path& made) {
  const std::string prefix = path.filename().string() + ".corrupt-";
  std::vector<std::pair<struct timespec, std::filesystem::path>> copies;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    struct stat st {};
    if (name.compare(0, prefix.size(), prefix) != 0 || it->path() == made || ::lstat(it->path().c_str(), &st) != 0)
      continue;
    copies.emplace_back(st.st_ctim, it->path());
  }
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) {
    if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec < b.first.tv_sec;
    if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec < b.first.tv_nsec;
    return a.second < b.second;
  });
  std::vector<std::filesystem::path> out;
  for (auto& c : copies) out.push_back(std::move(c.second));
  return out;
}

// Renames `from` to `to` unless something is at `to` already (EEXIST then).
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
#if defined(RENAME_NOREPLACE) && !defined(__EMSCRIPTEN__)
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
#else
  // One program per data directory, so no other writer races this check.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return -1;
  }
  return ::rename(from.c_str(), to.c_str());
#endif
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, size_t keep, std::string& error) {
  int err = EEXIST;
  for (int attempt = 0; attempt < 8; ++attempt) {
    std::filesystem::path target = path.string() + ".corrupt-" + UtcStamp() + "-" + UniqueSuffix();
    // A copy already at the name is never overwritten.
    if (RenameNoReplace(path, target) == 0) {
      std::vector<std::filesystem::path> older = OlderCopiesOf(path, target);
      const size_t others = keep > 0 ? keep - 1 : 0;
      for (size_t i = 0; older.size() > others && i < older.size() - others; ++i) ::unlink(older[i].c_str());
      return target;
    }
    err = errno;
    if (err != EEXIST) break;
  }
  error = "cannot move " + path.string() + " aside: " + std::strerror(err);
  return std::nullopt;
}

}  // namespace engine::fileio
