#pragma once
// What this run could not save: every file whose latest write failed, with the reason. A
// later successful write of the same file clears it, so at the end of the run the list
// holds exactly the progress that is lost.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/core/FileIO.h"

namespace engine {

class SaveStatus {
 public:
  void Written(const std::filesystem::path& file) { failed_.erase(file); }
  void Failed(const std::filesystem::path& file, std::string why) { failed_[file] = std::move(why); }

  bool AllSaved() const { return failed_.empty(); }

  // Whether saves are flushed to disk: not for a data directory thrown away after the run.
  fileio::Flush flush() const { return flush_; }
  void SetFlush(fileio::Flush flush) { flush_ = flush; }
  // One line per unsaved file, "<path>: <reason>", in path order.
  std::vector<std::string> Failures() const;

 private:
  std::map<std::filesystem::path, std::string> failed_;
  fileio::Flush flush_ = fileio::Flush::ToDisk;
};

}  // namespace engine
