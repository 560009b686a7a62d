#pragma once
// Tells which files under a folder were written. It watches folders, not files, because an
// editor that saves by writing a temporary file and renaming it over the old one replaces
// the file: a watch on the old file would see it go and never see the new one. A file
// counts as written when a writer closes it (IN_CLOSE_WRITE) or when it is renamed into a
// watched folder (IN_MOVED_TO); folders made later under the root are watched too.
//
// The desktop backend is the kernel's file notification; the browser has no files to edit,
// so there Open fails with a reason.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class FileWatcher {
 public:
  // Watches `root` and every folder under it. None, with `error` set, when it cannot.
  static std::unique_ptr<FileWatcher> Open(const std::filesystem::path& root, std::string& error);

  virtual ~FileWatcher() = default;
  // Files written since the last call, each once, in the order first seen. Never blocks.
  virtual std::vector<std::filesystem::path> TakeWritten() = 0;
  // Why the watch stopped seeing changes (the kernel's event queue overflowed, a watch
  // limit was reached), or empty while it sees them all.
  virtual std::string trouble() const = 0;
};

}  // namespace engine
