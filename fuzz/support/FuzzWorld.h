#pragma once
// What every fuzz target shares: a quiet engine with its own temporary data directory and
// the shipped content (so references to real assets and templates resolve), made once per
// process, and a check that stops the run on a broken invariant.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/Content.h"

namespace fuzzing {

class FuzzWorld {
 public:
  // The one world of this fuzzing process.
  static FuzzWorld& Get();

  engine::Engine& engine() { return *engine_; }
  engine::Content& content() { return *content_; }
  const std::filesystem::path& dataDirectory() const { return data_; }
  // Writes `text` to `path` as it is (no temporary file: speed matters here).
  static void WriteRaw(const std::filesystem::path& path, const uint8_t* data, size_t size);

 private:
  FuzzWorld();
  std::filesystem::path data_;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<engine::Content> content_;
};

// Aborts with `what` on stderr when `ok` is false: a finding, like a crash.
void Require(bool ok, const std::string& what);

}  // namespace fuzzing
