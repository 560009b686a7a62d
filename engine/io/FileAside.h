#pragma once
// Keeps a file that could not be read out of the way of the next save, so that what a
// repair could recover is never overwritten: "<file>.corrupt-<UTC time>-<random>", at most
// `keep` of them per file, the one moved aside longest ago removed first.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine::fileio {

constexpr size_t kCorruptCopiesKept = 5;

// Renames `path` to a new "<path>.corrupt-YYYYMMDD-HHMMSS-uuuuuu-<8 hex digits>" name, never
// over an existing one, and removes the oldest such copies beyond `keep`. The new path, or none with `error` set (then the
// file is still at `path`).
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, size_t keep, std::string& error);

}  // namespace engine::fileio
