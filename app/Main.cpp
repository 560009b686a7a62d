// roe-roller: the game in a window, or headless for tests, benchmarks and economy checks.
#include <chrono>
#include <csignal>
#include <optional>
#include <cstdio>
#include <string>

#include "app/GameContent.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/StartupReport.h"
#include "app/report/Report.h"
#include "app/report/ReportRun.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FileIO.h"
#include "engine/core/Engine.h"
#include "engine/platform/MainLoop.h"
#include "engine/ui/RenderSandbox.h"

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;  // set by SIGINT/SIGTERM, read by the loop
void OnSignal(int) { g_stopRequested = 1; }

// With the directory to itself, the run clears what killed writes left there; without a
// lock (a read-only or unusable directory) it plays on and reports at the end what it
// could not save.
void PrepareDataDirectory(engine::Engine& engine, const engine::DataDirectoryLock& lock,
                          std::chrono::system_clock::time_point runStart) {
  if (lock.state() != engine::DataDirectoryLock::State::Held) {
    engine.log().Warning("The data directory cannot be used, so progress may not be saved: " + lock.error());
    return;
  }
  if (int removed = engine::fileio::RemoveStrayTemporaries(engine.dataDirectory(), runStart))
    engine.log().Info("Removed " + std::to_string(removed) + " temporary files left by an interrupted save.");
}

}  // namespace

int main(int argc, char** argv) {
  app::StartupReport startup;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (argc > 1 && std::string(argv[1]) == "report") return app::RunReport(argc - 1, argv + 1, &g_stopRequested);
  app::Options options;
  if (int code = app::ParseOptions(argc, argv, options); code >= 0) return code;

  const auto runStart = std::chrono::system_clock::now();
  engine::EngineConfig config;
  config.dataDirectory = engine::ResolveDataDirectory(options.dataDir);
  auto lock = std::make_unique<engine::DataDirectoryLock>(config.dataDirectory);
  if (lock->state() == engine::DataDirectoryLock::State::Busy) {
    std::string pid = lock->holderPid() > 0 ? "pid " + std::to_string(lock->holderPid()) : "pid unknown";
    std::fprintf(stderr,
                 "roe-roller: the data directory %s is in use by another running program (%s); "
                 "give this run its own --data-dir.\n",
                 config.dataDirectory.c_str(), pid.c_str());
    return app::kExitFailed;
  }
  config.seed = options.seed;
  config.consoleLog = false;
  auto engine = std::make_unique<engine::Engine>(config);
  engine->log().AddSink(std::make_shared<engine::ConsoleSink>(options.quiet ? engine::LogLevel::Warning
                                                                            : engine::LogLevel::Info));
  engine->log().Info("Data directory: " + config.dataDirectory.string());
  PrepareDataDirectory(*engine, *lock, runStart);
  startup.Mark("engine");

  std::string platformError;
  auto platform = app::Platform::Open(*engine, options, platformError, startup);
  if (!platform) {
    std::fprintf(stderr, "roe-roller: %s. Run with --headless to play without a window.\n", platformError.c_str());
    return app::kExitFailed;
  }

  if (!app::InstallGameContent(*engine, options) && options.scene.empty()) return app::kExitFailed;
  std::optional<app::ReportRun> reportRun;
  if (!options.reportRun.empty()) {
    std::string error;
    if (!(reportRun = app::PrepareReportRun(*engine, options, error))) {
      std::fprintf(stderr, "roe-roller: %s\n", error.c_str());
      return app::kExitFailed;
    }
  }
  engine::RegisterRenderSandbox(*engine);
  startup.Mark("content");
  if (!engine->scenes().LoadScene(options.scene.empty() ? app::kBaseSceneName : options.scene))
    return app::kExitFailed;
  startup.Mark("base scene");

  // Screenshot runs step game time exactly, like headless ones; only play is real time.
  const bool realTime = platform->windowed() && options.screenshot.empty();
  auto loop = std::make_unique<app::GameLoop>(std::move(lock), std::move(engine), std::move(platform), options,
                                              &g_stopRequested);
  if (reportRun) loop->SetReportRun(std::move(*reportRun));
  loop->SetStartupReport(startup);
  return engine::RunMainLoop(std::move(loop), realTime);
}
