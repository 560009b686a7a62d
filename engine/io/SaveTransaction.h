#pragma once
// One save of several files as one step: after a kill at any instant, the next start reads
// every file from the same save.
//
// The form is a redo journal. The new text of every file goes first into "save.journal" in
// the data directory, written whole (temporary file, flush, rename, directory flush); that
// rename is the moment the save happens. Then each file is replaced the usual crash-safe
// way, and the journal is removed last. A start that finds a journal completes it before
// anything is read (RollForward). A save of one file needs no journal: its rename alone is
// atomic. The saved files keep their names and format, so a directory without a journal
// (written by any earlier version) loads as it is.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileIO.h"

namespace engine {

class SaveStatus;

class SaveTransaction {
 public:
  static constexpr const char* kJournalName = "save.journal";

  // Files go under `root`, the data directory; `status` (optional) records each file's
  // outcome and holds the check that the directory is still this program's.
  SaveTransaction(std::filesystem::path root, SaveStatus* status);

  // Adds a file, by its path inside the root (plain names only), with its new text.
  void Add(std::filesystem::path relative, std::string text);
  size_t size() const { return files_.size(); }

  // Writes every added file. True when all were written; otherwise each failure is in the
  // status and `error` holds the first. Files are either all from this save or, when the
  // journal could not be written, all as they were.
  bool Commit(std::string* error = nullptr);

  enum class Recovery { Nothing, Completed, Failed };
  // Completes an interrupted save, if the data directory holds its journal. `message`
  // says what was done or why it failed (then the journal is kept for the next try).
  static Recovery RollForward(const std::filesystem::path& root, std::string& message);

 private:
  bool Guarded(std::string* error);
  bool WriteFiles(fileio::Flush flush, std::string* error);
  void Record(const std::filesystem::path& relative, bool written, const std::string& why);

  std::filesystem::path root_;
  SaveStatus* status_;
  std::vector<std::pair<std::filesystem::path, std::string>> files_;
};

}  // namespace engine
