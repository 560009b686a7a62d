#include "engine/io/SaveTransaction.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/io/FileAside.h"
#include "engine/io/FileIO.h"
#include "engine/io/SaveStatus.h"

namespace engine {
namespace {

// A journal holds whole saved files, so it may be as large as all of them together.
constexpr size_t kJournalLimit = size_t{64} << 20;

std::string JournalText(const std::vector<std::pair<std::filesystem::path, std::string>>& files) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [relative, text] : files) list.push_back({{"path", relative.generic_string()}, {"text", text}});
  return nlohmann::json{{"files", std::move(list)}}.dump();
}

// The files of a journal; false when it is not one this program wrote.
bool ParseJournal(const std::string& text, std::vector<std::pair<std::filesystem::path, std::string>>& files,
                  std::string& why) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("files") || !j["files"].is_array()) {
    why = "it is not a save journal";
    return false;
  }
  for (const nlohmann::json& entry : j["files"]) {
    if (!entry.is_object() || !entry.contains("path") || !entry["path"].is_string() || !entry.contains("text") ||
        !entry["text"].is_string()) {
      why = "an entry is not a path and a text";
      return false;
    }
    std::filesystem::path relative = entry["path"].get<std::string>();
    if (!fileio::IsPlainRelativePath(relative)) {
      why = "the path \"" + relative.string() + "\" leads outside the data directory";
      return false;
    }
    files.emplace_back(std::move(relative), entry["text"].get<std::string>());
  }
  return true;
}

// The journal's removal is flushed like the files' writes: a report run's throwaway directory
// skips it.
bool RemoveJournal(const std::filesystem::path& root, std::string* error, fileio::Flush flush) {
  int dir = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0 || ::unlinkat(dir, SaveTransaction::kJournalName, 0) != 0) {
    if (error) *error = "cannot remove " + (root / SaveTransaction::kJournalName).string() + ": " + std::strerror(errno);
    if (dir >= 0) ::close(dir);
    return false;
  }
  if (flush == fileio::Flush::ToDisk) ::fsync(dir);
  ::close(dir);
  return true;
}

}  // namespace

SaveTransaction::SaveTransaction(std::filesystem::path root, SaveStatus* status)
    : root_(std::move(root)), status_(status) {}

void SaveTransaction::Add(std::filesystem::path relative, std::string text) {
  for (auto& file : files_)
    if (file.first == relative) {
      file.second = std::move(text);  // the later text of the same file wins
      return;
    }
  files_.emplace_back(std::move(relative), std::move(text));
}

void SaveTransaction::Record(const std::filesystem::path& relative, bool written, const std::string& why) {
  if (!status_) return;
  if (written)
    status_->Written(root_ / relative);
  else
    status_->Failed(root_ / relative, why);
}

bool SaveTransaction::Guarded(std::string* error) {
  if (!status_ || status_->MayWrite()) return true;
  const std::string why = "not saved: " + status_->Stopped();
  for (const auto& file : files_) Record(file.first, false, why);
  if (error) *error = why;
  return false;
}

bool SaveTransaction::Commit(std::string* error) {
  if (files_.empty()) return true;
  if (!Guarded(error)) return false;
  std::string why;
  auto failAll = [&](const std::string& reason) {
    for (const auto& file : files_) Record(file.first, false, reason);
    if (error) *error = reason;
    return false;
  };
  // A journal left by a save of this run whose files could not all be written comes first,
  // or this save's files would later be overwritten by older ones.
  if (RollForward(root_, why) == Recovery::Failed) return failAll(why);
  // The balance report's runs, whose directories are thrown away, skip the flushes.
  const fileio::Flush flush = status_ ? status_->flush() : fileio::Flush::ToDisk;
  // One file needs no journal, nor does a throwaway directory, which no later start reads.
  const bool journalled = files_.size() > 1 && flush == fileio::Flush::ToDisk;
  if (journalled && !fileio::WriteTextBeneath(root_, kJournalName, JournalText(files_), &why, flush))
    return failAll(why);
  const bool all = WriteFiles(flush, error);
  // With a file missing the journal stays: the next save or start completes it.
  if (journalled && all && !RemoveJournal(root_, error, flush)) return false;
  return all;
}

bool SaveTransaction::WriteFiles(fileio::Flush flush, std::string* error) {
  bool all = true;
  for (const auto& [relative, text] : files_) {
    std::string fileError;
    const bool written = fileio::WriteTextBeneath(root_, relative, text, &fileError, flush);
    Record(relative, written, fileError);
    if (!written && all) {
      all = false;
      if (error) *error = fileError;
    }
  }
  return all;
}

SaveTransaction::Recovery SaveTransaction::RollForward(const std::filesystem::path& root, std::string& message) {
  const std::filesystem::path journal = root / kJournalName;
  fileio::ReadResult read = fileio::ReadFile(journal, kJournalLimit, fileio::Links::Refuse);
  if (read.status == fileio::ReadStatus::Missing) return Recovery::Nothing;
  std::vector<std::pair<std::filesystem::path, std::string>> files;
  std::string why = read.error;
  if (!read.ok() || !ParseJournal(read.text, files, why)) {
    // Written whole by a rename, so this is not an interrupted save: keep it for a look
    // and go on with the files as they are.
    if (read.status == fileio::ReadStatus::Link || read.status == fileio::ReadStatus::NotRegular) {
      if (::unlink(journal.c_str()) != 0) {
        message = "cannot remove " + journal.string() + ": " + std::strerror(errno);
        return Recovery::Failed;
      }
      message = journal.string() + " was not a save journal (" + why + ") and was removed.";
      return Recovery::Completed;
    }
    std::string asideError;
    auto kept = fileio::MoveAside(journal, fileio::kCorruptCopiesKept, asideError);
    if (!kept) {
      message = asideError;
      return Recovery::Failed;
    }
    message = journal.string() + " could not be used (" + why + "); it is kept as " + kept->string() + ".";
    return Recovery::Completed;
  }
  for (const auto& [relative, text] : files) {
    if (!fileio::WriteTextBeneath(root, relative, text, &why)) {
      message = "cannot complete the interrupted save: " + why;
      return Recovery::Failed;
    }
  }
  if (!RemoveJournal(root, &why, fileio::Flush::ToDisk)) {
    message = why;
    return Recovery::Failed;
  }
  message = "Completed an interrupted save of " + std::to_string(files.size()) + " files.";
  return Recovery::Completed;
}

}  // namespace engine
