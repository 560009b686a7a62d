/*
 * Gives each test its own engine, temporary directory and captured log. The game also keeps state
 * in statics that outlive an engine, so these are reset both before the first engine starts and
 * after the last one is gone. A restart within a test replaces the engine but keeps the directory
 * and the statics.
 */
#include "EngineFixture.h"

#include <atomic>
#include <random>

#include "game/frame/LevelManager.h"
#include "game/frame/QuendoBehaviour.h"
#include "game/frame/StateMachine.h"
#include "game/currency/CurrencyManager.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  path_ = std::filesystem::temp_directory_path() /
          ("roe-roller-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void ResetGameStatics() {
  QuendoLibrary::LevelManager::ResetStatics();
  QuendoLibrary::QuendoBehaviour::ResetStatics();
  QuendoScripting::StateMachine::ResetStatics();
  QuendoLibrary::SingletonScriptableObject<QCurrency::CurrencyManager>::ResetStatics();
  Roe::ResetStatics();
  RoeContainer::ResetStatics();
}

EngineTest::EngineTest() {
  ResetGameStatics();
  RestartEngine();
}

EngineTest::~EngineTest() {
  // The engine goes first, so that anything its objects write to the statics while being destroyed
  // is wiped too.
  engine.reset();
  ResetGameStatics();
}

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
