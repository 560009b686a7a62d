#pragma once
// What this run could not save: every file whose latest write failed, with the reason. A
// later successful write of the same file clears it, so at the end of the run the list
// holds exactly the progress that is lost.
//
// It also holds the check made before every save (that the data directory is still this
// program's). Once that check fails nothing more is written this run, and Stopped() says why.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/io/FileIO.h"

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

  // `guard` returns false, with a reason, when saving must stop for the rest of the run.
  void SetGuard(std::function<bool(std::string&)> guard) { guard_ = std::move(guard); }
  // True when a save may go ahead now; runs the guard.
  bool MayWrite();
  // Nothing more is saved this run (a run that cannot go on must not save over progress).
  void Stop(std::string why) {
    if (stopped_.empty()) stopped_ = std::move(why);
  }
  // Why saving stopped; empty while it has not.
  const std::string& Stopped() const { return stopped_; }

 private:
  std::map<std::filesystem::path, std::string> failed_;
  fileio::Flush flush_ = fileio::Flush::ToDisk;
  std::function<bool(std::string&)> guard_;
  std::string stopped_;
};

}  // namespace engine
