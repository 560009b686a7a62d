#pragma once
// A text file that only grows, one line at a time. Each line reaches the operating system
// in one write as soon as it is given, so a line once written survives the program being
// killed. The file and its directory are made with the first line; a link in the file's
// place is refused rather than followed.
//
// Given the data directory it lives in, every folder on the way is opened without following
// links, and a file there with other hard links is replaced by a fresh one rather than
// written through. With a size limit the file rotates: at the limit it becomes "<name>.1"
// (the older ones "<name>.2" ...), and only the last few are kept.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// When an AppendFile starts a new file.
struct FileRotation {
  uint64_t maxBytes = 0;  // 0: never rotated
  int keep = 0;           // rotated files kept besides the one being written
};

class AppendFile {
 public:
  using Rotation = FileRotation;

  explicit AppendFile(std::filesystem::path path) : path_(std::move(path)) {}
  // `path` inside the data directory `root`.
  AppendFile(std::filesystem::path path, std::filesystem::path root, Rotation rotation = {});
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Appends `line` and a line break. False, with `error` saying why, when the file cannot
  // be opened or written.
  bool AppendLine(std::string_view line, std::string* error = nullptr);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool Open(std::string* error);
  int OpenFolder(std::string* error);
  bool Rotate(std::string* error);
  void Close();

  std::filesystem::path path_;
  std::filesystem::path root_;  // empty: the folder of the path is trusted as it is
  Rotation rotation_;
  int dir_ = -1;
  int fd_ = -1;
  uint64_t size_ = 0;
};

}  // namespace engine
