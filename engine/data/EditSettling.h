#pragma once
// Holds back edited files until the edits have settled: an editor may write a file more
// than once for one save (a backup, then the file; a write, then a rename over it), and a
// "save all" writes several files in a row. The files come out together once no new edit
// has come for `quiet` seconds, so one reload takes every file of one save.
#include <algorithm>
#include <filesystem>
#include <vector>

namespace engine {

class EditSettling {
 public:
  explicit EditSettling(double quiet) : quiet_(quiet) {}

  // Edits seen at `now` (seconds of a steady clock).
  void Add(const std::vector<std::filesystem::path>& files, double now) {
    if (files.empty()) return;
    for (const auto& file : files)
      if (std::find(held_.begin(), held_.end(), file) == held_.end()) held_.push_back(file);
    last_ = now;
  }
  // Every held file once the latest edit is `quiet` seconds old, in the order first seen;
  // otherwise none.
  std::vector<std::filesystem::path> TakeSettled(double now) {
    if (held_.empty() || now - last_ < quiet_) return {};
    std::vector<std::filesystem::path> settled;
    settled.swap(held_);
    return settled;
  }
  bool holding() const { return !held_.empty(); }

 private:
  double quiet_;
  double last_ = 0;
  std::vector<std::filesystem::path> held_;
};

}  // namespace engine
