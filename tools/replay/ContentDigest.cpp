/*
 * Lists the regular files under a folder, sorts their relative paths and hashes each path, length
 * and content into one 64-bit value.
 */
#include "tools/replay/ContentDigest.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "engine/io/FileIO.h"

namespace tools::replay {
namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits.
void Mix(uint64_t& hash, std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
}

}  // namespace

std::string ContentDigest(const fs::path& folder) {
  std::error_code ec;
  std::vector<std::string> files;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && !it->is_symlink(ec)) files.push_back(it->path().lexically_relative(folder).generic_string());
  if (ec) return {};
  // Directory iteration has no fixed order, and the hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t hash = 14695981039346656037ull;
  for (const std::string& name : files) {
    const engine::fileio::ReadResult read =
        engine::fileio::ReadFile(folder / name, engine::fileio::kContentFileLimit, engine::fileio::Links::Refuse);
    // One unreadable file empties the whole digest, so a partial one is never returned.
    if (!read.ok()) return {};
    // Name and length first, so that moving bytes from one file to the next changes it.
    Mix(hash, name);
    // The zero byte ends the name: without it, name "a1" with length 2 and name "a" with length 12
    // would both begin "a12".
    Mix(hash, std::string_view("\0", 1));
    Mix(hash, std::to_string(read.text.size()));
    Mix(hash, read.text);
  }
  return fmt::format("{:016x}", hash);
}

}  // namespace tools::replay
