#include "engine/io/FileAside.h"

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
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  char withMillis[40];
  std::snprintf(withMillis, sizeof withMillis, "%s-%03d", text, static_cast<int>(millis));
  return withMillis;
}

// The kept copies of `path`, oldest first (the stamps sort as text).
std::vector<std::filesystem::path> CopiesOf(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".corrupt-";
  std::vector<std::filesystem::path> copies;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) == 0) copies.push_back(it->path());
  }
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, size_t keep, std::string& error) {
  const std::string base = path.string() + ".corrupt-" + UtcStamp();
  // The new copy must sort after every kept one, or pruning would take it for the oldest.
  std::vector<std::filesystem::path> existing = CopiesOf(path);
  const std::string newest = existing.empty() ? "" : existing.back().string();
  int err = EEXIST;
  for (int n = 0; n < 100; ++n) {
    char suffix[8] = "";
    if (n > 0) std::snprintf(suffix, sizeof suffix, "-%02d", n);
    std::filesystem::path target = base + suffix;
    // A copy already there is never overwritten (one program per data directory, so no
    // other writer races this check).
    struct stat st {};
    if (target.string() <= newest || ::lstat(target.c_str(), &st) == 0) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) {
      std::vector<std::filesystem::path> copies = CopiesOf(path);
      for (size_t i = 0; copies.size() > keep && i < copies.size() - keep; ++i) ::unlink(copies[i].c_str());
      return target;
    }
    err = errno;
    break;
  }
  error = "cannot move " + path.string() + " aside: " + std::strerror(err);
  return std::nullopt;
}

}  // namespace engine::fileio
