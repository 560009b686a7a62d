/*
 * Gives each test its own engine, temporary directory and captured log, without touching any game
 * state. A restart destroys the old engine before a new one opens the same directory.
 */
#include "EngineFixture.h"

#include <atomic>
#include <random>

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("roe-roller-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code a failed removal is ignored; an exception leaving a destructor would end
  // the program.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

EngineTest::EngineTest() { RestartEngine(); }

EngineTest::~EngineTest() { engine.reset(); }

void EngineTest::RestartEngine() {
  engine.reset();
  logs = std::make_shared<engine::CaptureSink>();
  engine::EngineConfig config;
  config.dataDirectory = dir.path();
  config.consoleLog = false;
  engine = std::make_unique<engine::Engine>(config);
  engine->log().AddSink(logs);
}

void EngineTest::Frames(int n) {
  for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 30.0f);
}

}  // namespace testing_support
