/*
 * Builds one engine with its content on first use and hands that same instance to every later
 * call, so engine state carries over from one fuzz input to the next.
 */
#include "fuzz/support/FuzzWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "game/GameTypes.h"

namespace fuzzing {

FuzzWorld& FuzzWorld::Get() {
  static FuzzWorld world;  // libFuzzer calls the target many times in one process
  return world;
}

FuzzWorld::FuzzWorld() {
  // The process id gives fuzzers running side by side separate directories, so their saved files
  // do not collide.
  data_ = std::filesystem::temp_directory_path() / ("roe-roller-fuzz-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data_ / "SO_Data");
  engine::EngineConfig config = engine::EngineConfig::Quiet();
  // Must be set before the engine is made, since the engine is constructed from this config.
  config.dataDirectory = data_;
  engine_ = std::make_unique<engine::Engine>(config);
  content_ = engine::Content::Install(*engine_, game::MakeTypeRegistry(), RR_SOURCE_DIR "/data");
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(Get().data_, ec);
  });
}

void FuzzWorld::WriteRaw(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void Require(bool ok, const std::string& what) {
  if (ok) return;
  std::fprintf(stderr, "invariant broken: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzzing
