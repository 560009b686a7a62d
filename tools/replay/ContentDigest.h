#pragma once
// A digest of a content folder: every regular file under it (links are not followed), by
// its path inside the folder and its bytes, in path order. Two folders with the same files
// give the same digest on every machine; any edit gives another.
#include <filesystem>
#include <string>

namespace tools::replay {

// Sixteen hex digits; empty when the folder cannot be read.
std::string ContentDigest(const std::filesystem::path& folder);

}  // namespace tools::replay
