// roe-roller: the game in a window, or headless for tests, benchmarks and economy checks.
#include <csignal>
#include <cstdio>

#include "app/GameContent.h"
#include "app/GameLoop.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Engine.h"
#include "engine/platform/MainLoop.h"
#include "engine/ui/RenderSandbox.h"

namespace {
volatile std::sig_atomic_t g_stopRequested = 0;  // set by SIGINT/SIGTERM, read by the loop
void OnSignal(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  app::Options options;
  if (int code = app::ParseOptions(argc, argv, options); code >= 0) return code;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);

  engine::EngineConfig config;
  config.dataDirectory = engine::ResolveDataDirectory(options.dataDir);
  config.seed = options.seed;
  config.consoleLog = false;
  auto engine = std::make_unique<engine::Engine>(config);
  engine->log().AddSink(std::make_shared<engine::ConsoleSink>(options.quiet ? engine::LogLevel::Warning
                                                                            : engine::LogLevel::Info));
  engine->log().Info("Data directory: " + config.dataDirectory.string());

  std::string platformError;
  auto platform = app::Platform::Open(*engine, options, platformError);
  if (!platform) {
    std::fprintf(stderr, "roe-roller: %s. Run with --headless to play without a window.\n", platformError.c_str());
    return 1;
  }

  if (!app::InstallGameContent(*engine, options) && options.scene.empty()) return 1;
  engine::RegisterRenderSandbox(*engine);
  if (!engine->scenes().LoadScene(options.scene.empty() ? app::kBaseSceneName : options.scene)) return 1;

  // Screenshot runs step game time exactly, like headless ones; only play is real time.
  const bool realTime = platform->windowed() && options.screenshot.empty();
  return engine::RunMainLoop(
      std::make_unique<app::GameLoop>(std::move(engine), std::move(platform), options, &g_stopRequested), realTime);
}
