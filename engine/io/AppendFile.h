#pragma once
// A text file that only grows, one line at a time. Each line reaches the operating system
// in one write as soon as it is given, so a line once written survives the program being
// killed. The file and its directory are made with the first line; a link in the file's
// place is refused rather than followed.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class AppendFile {
 public:
  explicit AppendFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // Appends `line` and a line break. False, with `error` saying why, when the file cannot
  // be opened or written.
  bool AppendLine(std::string_view line, std::string* error = nullptr);
  const std::filesystem::path& path() const { return path_; }

 private:
  bool Open(std::string* error);

  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace engine
