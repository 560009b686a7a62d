/*
 * Names session recordings by UTC time and deletes the oldest. Both halves rely on one name
 * pattern: its fixed-width fields run from year down to second, so alphabetical order is order of
 * time.
 */
#include "tools/replay/SessionReplays.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "engine/io/FileIO.h"

namespace tools::replay {
namespace {

bool IsSessionName(const std::string& name) {
  return name.size() == std::string("session-20270105-043012.rrr").size() && name.rfind("session-", 0) == 0 &&
         name.compare(name.size() - 4, 4, ".rrr") == 0;
}

}  // namespace

std::filesystem::path SessionReplayName(std::chrono::system_clock::time_point now) {
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char name[40];
  std::strftime(name, sizeof name, "session-%Y%m%d-%H%M%S.rrr", &utc);
  return std::filesystem::path(kSessionFolder) / name;
}

int PruneSessionReplays(const std::filesystem::path& dataDirectory, int keep) {
  std::string error;
  const int fd = engine::fileio::OpenDirectoryBeneath(dataDirectory, kSessionFolder, false, &error);
  if (fd < 0) return 0;
  DIR* dir = fdopendir(fd);
  // The stream takes over fd only on success, so it is closed by hand here and by closedir
  // otherwise.
  if (!dir) {
    ::close(fd);
    return 0;
  }
  std::vector<std::string> sessions;
  while (dirent* e = readdir(dir))
    if (IsSessionName(e->d_name)) sessions.emplace_back(e->d_name);
  // The names sort by the time they were started.
  std::sort(sessions.begin(), sessions.end());
  int removed = 0;
  // Adding to i avoids an unsigned wrap when fewer than keep exist. With 7 sessions and keep 5, i
  // stops at 2 and two go; a negative keep counts as 0.
  for (size_t i = 0; i + static_cast<size_t>(std::max(keep, 0)) < sessions.size(); ++i)
    if (::unlinkat(dirfd(dir), sessions[i].c_str(), 0) == 0) ++removed;
  closedir(dir);
  return removed;
}

}  // namespace tools::replay
