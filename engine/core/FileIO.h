#pragma once
// Whole-file text reading and crash-safe writing.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::fileio {

// The whole file, or none when it does not exist or cannot be read.
std::optional<std::string> ReadText(const std::filesystem::path& path);
// Writes a temporary file in the same directory, flushes it to disk and renames it over
// `path`, so a crash at any moment leaves either the old or the new file whole.
// Returns false (and writes nothing at `path`) on any error; `error` says why.
bool WriteTextAtomic(const std::filesystem::path& path, const std::string& text, std::string* error = nullptr);
// True when `name` can be used as one file name inside a directory: not empty, no path
// separators, not "." or "..", no ".." component and no NUL.
bool IsPlainFileName(const std::string& name);

}  // namespace engine::fileio
