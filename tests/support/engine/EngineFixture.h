#pragma once
// A fresh engine per test: its own temporary data directory and a capture sink for the
// log. The run's shared state lives in the engine, so every test starts clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace testing_support {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  // Recreates the engine over the same data directory (a restart of the program).
  void RestartEngine();
  // Runs `n` frames of 1/30 s.
  void Frames(int n);
  // A new data asset of type T under `name` in the named resources, as content would add it.
  template <class T>
  T* Asset(const std::string& name) {
    auto asset = std::make_shared<T>();
    asset->SetName(name);
    return static_cast<T*>(engine->resources().Add(asset));
  }

  TempDir dir;
  std::shared_ptr<engine::CaptureSink> logs = std::make_shared<engine::CaptureSink>();
  std::unique_ptr<engine::Engine> engine;
};

}  // namespace testing_support
