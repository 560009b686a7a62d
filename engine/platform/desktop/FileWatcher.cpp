#include "engine/platform/FileWatcher.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

namespace fs = std::filesystem;

namespace engine {
namespace {

constexpr uint32_t kFileEvents = IN_CLOSE_WRITE | IN_MOVED_TO;
// A folder made or moved in under the root is watched as soon as it is seen.
constexpr uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

class InotifyWatcher final : public FileWatcher {
 public:
  explicit InotifyWatcher(int fd) : fd_(fd) {}
  ~InotifyWatcher() override { close(fd_); }

  // Watches `folder` and every folder below it. False, with `error` set, when the folder
  // itself cannot be watched.
  bool WatchTree(const fs::path& folder, std::string& error, bool followLink = false) {
    if (!WatchFolder(folder, error, followLink)) return false;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::string why;
      if (it->is_directory(ec) && !it->is_symlink(ec) && !WatchFolder(it->path(), why)) Note(why);
    }
    return true;
  }

  std::vector<fs::path> TakeWritten() override {
    Drain();
    std::vector<fs::path> written;
    written.swap(written_);
    return written;
  }

  std::string trouble() const override { return trouble_; }

 private:
  // Links below the root are not followed, as the folder walk does not follow them: a link
  // back up the tree would otherwise be watched without end.
  bool WatchFolder(const fs::path& folder, std::string& error, bool followLink = false) {
    const uint32_t links = followLink ? 0 : IN_DONT_FOLLOW;
    const int wd = inotify_add_watch(fd_, folder.c_str(), kFileEvents | kFolderEvents | links);
    if (wd < 0) {
      error = "cannot watch " + folder.string() + ": " + std::strerror(errno);
      return false;
    }
    folders_[wd] = folder;
    return true;
  }

  void Note(const std::string& why) {
    if (trouble_.empty()) trouble_ = why;
  }

  void Drain() {
    // Aligned for the event records the kernel writes into it.
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) return;  // EAGAIN: nothing more for now
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        Handle(*event);
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
  }

  void Handle(const inotify_event& event) {
    if (event.mask & IN_Q_OVERFLOW) Note("the kernel dropped file events (its queue overflowed)");
    if (event.mask & IN_IGNORED) folders_.erase(event.wd);
    auto folder = folders_.find(event.wd);
    if (folder == folders_.end() || event.len == 0) return;
    const fs::path path = folder->second / event.name;
    if (event.mask & IN_ISDIR) {
      // A new folder may already hold files written before its watch began: count them.
      if (event.mask & (IN_CREATE | IN_MOVED_TO)) {
        std::string why;
        if (!WatchTree(path, why)) Note(why);
        std::error_code ec;
        for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec))
          if (it->is_regular_file(ec)) Add(it->path());
      }
      return;
    }
    if (event.mask & kFileEvents) Add(path);
  }

  void Add(const fs::path& path) {
    if (std::find(written_.begin(), written_.end(), path) == written_.end()) written_.push_back(path);
  }

  int fd_;
  std::map<int, fs::path> folders_;  // watch descriptor -> folder
  std::vector<fs::path> written_;
  std::string trouble_;
};

}  // namespace

std::unique_ptr<FileWatcher> FileWatcher::Open(const fs::path& root, std::string& error) {
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    error = std::string("file notification is not available: ") + std::strerror(errno);
    return nullptr;
  }
  auto watcher = std::make_unique<InotifyWatcher>(fd);
  // The root may be a link to the content (--content given as one).
  if (!watcher->WatchTree(root, error, true)) return nullptr;
  return watcher;
}

}  // namespace engine
