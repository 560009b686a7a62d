#pragma once
// Keeps a file that could not be read out of the way of the next save, so that what a
// repair could recover is never overwritten: "<file>.corrupt-<UTC time>", at most `keep`
// of them per file, the oldest removed first.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::fileio {

constexpr size_t kCorruptCopiesKept = 5;

// Renames `path` to its first free "<path>.corrupt-YYYYMMDD-HHMMSS-mmm" name and removes
// the oldest such copies beyond `keep`. The new path, or none with `error` set (then the
// file is still at `path`).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, size_t keep, std::string& error);

}  // namespace engine::fileio
