#pragma once
// Whole-file reading with limits, and crash-safe writing that is safe against a second
// writer and against links planted at the temporary name.
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::fileio {

// Largest saved file (progress, preferences, local data) and largest content file read.
constexpr size_t kSavedFileLimit = size_t{1} << 20;
constexpr size_t kContentFileLimit = size_t{16} << 20;

enum class Links { Follow, Refuse };

enum class ReadStatus {
  Ok,
  Missing,     // nothing at the path
  Link,        // a symbolic link, refused
  NotRegular,  // a directory, a pipe, a device
  TooLarge,    // larger than the limit
  Unreadable,  // no permission, an I/O error
};

struct ReadResult {
  ReadStatus status = ReadStatus::Missing;
  std::string text;   // the whole file when Ok
  std::string error;  // a sentence naming the path and the reason otherwise
  bool ok() const { return status == ReadStatus::Ok; }
};

// Reads the whole file at `path`, refusing files over `maxBytes`. With Links::Refuse a
// symbolic link at the path is not followed. Never blocks on a pipe.
ReadResult ReadFile(const std::filesystem::path& path, size_t maxBytes, Links links);

// The whole file (links followed, up to the content limit), or none when it is missing,
// unreadable, not a regular file or too large.
std::optional<std::string> ReadText(const std::filesystem::path& path);

// Writes `text` to a temporary file in the same directory whose name is unique to this
// write, created exclusively and never through a link, flushes it to disk, renames it over
// `path` (replacing a link there by a regular file) and flushes the directory, so a crash
// at any moment leaves either the old or the new file whole, and two writers never mix.
// Returns false (and writes nothing at `path`) on any error; `error` says why.
// Flush::Throwaway is for data directories that are thrown away after the run (the balance
// report's runs): the file is written over in place, with no temporary file, rename or
// flush, since on a journalling file system the rename over an existing file costs a
// write-back of its own. A reader in another process may then see a file half written, and
// a crash may leave one; a link or a file with other hard links at the path still gets the
// crash-safe replacement, so nothing outside is ever written through.
enum class Flush { ToDisk, Throwaway };
bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr,
                     Flush flush = Flush::ToDisk);

// Opens the folder `relative` (empty: `root` itself) inside `root`, one component at a time
// without following a link at any of them, creating missing ones when `create` is set. The
// root is the user's own choice and is opened as given. A directory descriptor, or -1 with
// `error` saying which component was refused and why.
int OpenDirectoryBeneath(const std::filesystem::path& root, const std::filesystem::path& relative, bool create,
                         std::string* error);

// WriteTextAtomic for the file `relative` inside `root`: every folder on the way is opened
// without following links (and made when missing), so nothing planted inside the data
// directory can lead the write out of it. `relative` must be made of plain names.
bool WriteTextBeneath(const std::filesystem::path& root, const std::filesystem::path& relative,
                      const std::string& text, std::string* error = nullptr, Flush flush = Flush::ToDisk);

// True when every component of `relative` is a plain file name (see IsPlainFileName).
bool IsPlainRelativePath(const std::filesystem::path& relative);

// True for the names WriteTextAtomic gives its temporary files (and the fixed
// "<name>.json.tmp" and "<name>.txt.tmp" of earlier versions).
bool IsTemporaryName(const std::string& fileName);

// Removes the temporary files that writes left behind in `directory` and its immediate
// subdirectories when they were killed, if last modified before `before`. Links are
// removed, never followed. Returns the number removed.
int RemoveStrayTemporaries(const std::filesystem::path& directory, std::chrono::system_clock::time_point before);

// True when `name` can be used as one file name inside a directory: not empty, no path
// separators, not "." or "..", no ".." component and no NUL.
bool IsPlainFileName(const std::string& name);

}  // namespace engine::fileio
