// roe-roller: the game in a window, or headless for tests, benchmarks and economy checks.
#include <csignal>
#include <cstdio>

#include "app/Autoplay.h"
#include "app/GameContent.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/Progress.h"
#include "app/RunSummary.h"
#include "engine/core/DataDirectory.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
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
  engine::Engine engine(config);
  engine.log().AddSink(std::make_shared<engine::ConsoleSink>(options.quiet ? engine::LogLevel::Warning
                                                                           : engine::LogLevel::Info));
  engine.log().Info("Data directory: " + config.dataDirectory.string());

  std::string platformError;
  auto platform = app::Platform::Open(engine, options, platformError);
  if (!platform) {
    std::fprintf(stderr, "roe-roller: %s. Run with --headless to play without a window.\n", platformError.c_str());
    return 1;
  }

  if (!app::InstallGameContent(engine, options) && options.scene.empty()) return 1;
  engine::RegisterRenderSandbox(engine);
  if (!engine.scenes().LoadScene(options.scene.empty() ? app::kBaseSceneName : options.scene)) return 1;

  engine::Clock& clock = platform->clock();
  const bool screenshot = !options.screenshot.empty();
  bool shotRequested = false;
  std::unique_ptr<app::Autoplay> autoplay;
  if (options.autoplay) autoplay = std::make_unique<app::Autoplay>(engine);
  app::RunSummary summary;
  app::Progress progress(platform->windowed() ? 0 : options.frames, options.quiet);
  int64_t frames = 0;
  while ((options.frames < 0 || frames < options.frames) && !g_stopRequested) {
    if (autoplay) autoplay->Steer();
    // The screenshot shows the first frame drawn once game time has reached --at.
    if (screenshot && !shotRequested && engine.time().time() >= options.screenshotAt) {
      platform->render().RequestScreenshot(options.screenshot);
      shotRequested = true;
    }
    ++frames;
    if (!engine.RunFrame(clock.NextFrameDelta(engine.time().targetFrameRate()))) break;
    if (shotRequested) break;
    progress.Frame(frames, engine.time().time());
  }
  progress.Finish();
  const bool shotWritten = platform->render().lastScreenshotWritten();
  std::string report = summary.Format(engine, frames);
  engine.Shutdown();
  std::fputs(report.c_str(), stdout);
  if (screenshot && !shotWritten) {
    std::fprintf(stderr, "roe-roller: no screenshot was written to %s\n", options.screenshot.c_str());
    return 1;
  }
  return 0;
}
