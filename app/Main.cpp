// roe-roller: the game in a window, or headless for tests, benchmarks and economy checks.
#include <chrono>
#include <csignal>
#include <optional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameContent.h"
#include "app/GameLoop.h"
#include "app/LevelChoice.h"
#include "app/LiveEditing.h"
#include "app/Options.h"
#include "app/Platform.h"
#include "app/ReplaySetup.h"
#include "app/SchemaCommand.h"
#include "app/StartupReport.h"
#include "tools/report/Report.h"
#include "tools/report/ReportRun.h"
#include "tools/sweep/Sweep.h"
#include "tools/sweep/SweepTask.h"
#include "engine/io/DataDirectory.h"
#include "engine/io/DataDirectoryLock.h"
#include "engine/io/FileIO.h"
#include "engine/io/Prefs.h"
#include "engine/io/SaveStatus.h"
#include "engine/io/SaveTransaction.h"
#include "engine/core/Engine.h"
#include "engine/platform/MainLoop.h"
#include "engine/ui/RenderSandbox.h"
#include "game/frame/LevelManager.h"
#include "tools/replay/ReplayPlayer.h"
#include "tools/replay/ReplayRecorder.h"
#include "tools/replay/SessionReplays.h"

namespace {
namespace fs = std::filesystem;
// A signal handler may portably write little more than a volatile sig_atomic_t, so it only raises
// this flag. Its address goes to the report and sweep commands and to the game loop, which can
// then stop in their own time.
volatile std::sig_atomic_t g_stopRequested = 0;  // set by SIGINT/SIGTERM, read by the loop
void OnSignal(int) { g_stopRequested = 1; }

// With the directory to itself, the run completes a save that a kill interrupted and clears
// what killed writes left there. False when the interrupted save cannot be completed: the
// files would then be read from two saves.
bool PrepareDataDirectory(engine::Engine& engine, std::chrono::system_clock::time_point runStart) {
  // RollForward fills the message, which is logged when a save was completed and printed when that
  // failed. Nothing to recover passes silently.
  std::string message;
  switch (engine::SaveTransaction::RollForward(engine.dataDirectory(), message)) {
    case engine::SaveTransaction::Recovery::Nothing: break;
    case engine::SaveTransaction::Recovery::Completed: engine.log().Warning(message); break;
    case engine::SaveTransaction::Recovery::Failed:
      std::fprintf(stderr, "roe-roller: %s. Free space or fix the permissions of %s and start again.\n",
                   message.c_str(), engine.dataDirectory().c_str());
      return false;
  }
  // This comes after the roll forward, so an interrupted save has been completed, or the run
  // refused, before any leftover is deleted. A count of zero logs nothing.
  if (int removed = engine::fileio::RemoveStrayTemporaries(engine.dataDirectory(), runStart))
    engine.log().Info("Removed " + std::to_string(removed) + " temporary files left by an interrupted save.");
  return true;
}

}  // namespace

// Sets a run up in a fixed order: options, data directory, lock, engine, recovery of saves,
// platform, content, scene, loop. Each step that fails returns an exit code before the next one
// starts. Ownership collects in local variables and passes to the loop at the end.
int main(int argc, char** argv) {
  app::StartupReport startup;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The report and sweep commands do not go through ParseOptions, so this wraps their chosen
  // folder in default options and lets ContentDirectory resolve it as for a normal run.
  const auto contentFor = [](const std::string& chosen) {
    app::Options options;
    options.contentDir = chosen;
    return app::ContentDirectory(options);
  };
  // Commands are recognised only as the first argument. Each gets the arguments shifted by one, so
  // "roe-roller report x" arrives as argc 2 with "report" in argv[0].
  if (argc > 1 && std::string(argv[1]) == "report") return tools::RunReport(argc - 1, argv + 1, &g_stopRequested, contentFor);
  if (argc > 1 && std::string(argv[1]) == "schema") return app::RunSchemaCommand(argc - 1, argv + 1);
  if (argc > 1 && std::string(argv[1]) == "sweep") return tools::sweep::RunSweep(argc - 1, argv + 1, &g_stopRequested, contentFor);
  // One run of a sweep, started by its executor: not for players, so not in --help.
  if (argc > 1 && std::string(argv[1]) == "sweep-task") return tools::sweep::RunSweepTask(argc - 1, argv + 1, &g_stopRequested);
  app::Options options;
  // ParseOptions returns -1 to go on. Help gives 0, which must also stop the run, hence the test
  // for >= 0.
  if (int code = app::ParseOptions(argc, argv, options); code >= 0) return code;
  std::optional<tools::replay::ReplayFile> replayFile;
  if (!options.replay.empty()) {
    std::string error;
    if (!(replayFile = app::PrepareReplay(options, error))) {
      std::fprintf(stderr, "roe-roller: %s\n", error.c_str());
      return app::kExitFailed;
    }
  }
  // A fresh game must not replace the player's progress (a replay has a directory of its own).
  if (std::string error; options.replay.empty() && !app::ChooseFreshDirectory(options, error)) {
    std::fprintf(stderr, "roe-roller: %s.\n", error.c_str());
    return app::kBadCommandLine;
  }

  // One instant serves both the removal of stray temporaries and the name of a session replay. It
  // is taken before the engine exists, ahead of anything the engine writes.
  const auto runStart = std::chrono::system_clock::now();
  engine::EngineConfig config;
  config.dataDirectory = engine::ResolveDataDirectory(options.dataDir);
  if (config.dataDirectory.empty()) {
    std::fprintf(stderr,
                 "roe-roller: no folder for saved progress: HOME is not set and XDG_DATA_HOME is not an absolute "
                 "path. Give one with --data-dir.\n");
    return app::kBadCommandLine;
  }
  // The lock is taken before the engine is built and before saves are touched. Being declared
  // first, it is also destroyed last on an early return, so the directory stays locked until the
  // engine is gone.
  auto lock = std::make_unique<engine::DataDirectoryLock>(config.dataDirectory);
  if (lock->state() == engine::DataDirectoryLock::State::Busy) {
    std::string pid = lock->holderPid() > 0 ? "pid " + std::to_string(lock->holderPid()) : "pid unknown";
    std::fprintf(stderr,
                 "roe-roller: the data directory %s is in use by another running program (%s); "
                 "give this run its own --data-dir.\n",
                 config.dataDirectory.c_str(), pid.c_str());
    return app::kExitFailed;
  }
  // Busy was handled above because it can name the holder. Any other state but Held also ends the
  // run.
  if (lock->state() != engine::DataDirectoryLock::State::Held) {
    // Without the lock a second program could save into the same files.
    std::fprintf(stderr,
                 "roe-roller: the data directory %s cannot be locked for this run: %s. Fix or remove it, or give "
                 "this run another --data-dir.\n",
                 config.dataDirectory.c_str(), lock->error().c_str());
    return app::kExitFailed;
  }
  config.seed = options.seed;
  // The console sink added below takes the place of the engine's own console log, with a threshold
  // that follows --quiet.
  config.consoleLog = false;
  auto engine = std::make_unique<engine::Engine>(config);
  if (options.noFlush) engine->saves().SetFlush(engine::fileio::Flush::Throwaway);
  engine->log().AddSink(std::make_shared<engine::ConsoleSink>(options.quiet ? engine::LogLevel::Warning
                                                                            : engine::LogLevel::Info));
  engine->log().Info("Data directory: " + config.dataDirectory.string());
  // The guard keeps a plain pointer to the lock. Moving the unique_ptr into the loop later does
  // not move the lock itself, so the pointer stays good as long as the loop keeps the lock alive.
  engine->saves().SetGuard([held = lock.get()](std::string& why) { return held->StillHeld(why); });
  // Runs after the sink and the guard are in place, so its warnings reach the console.
  if (!PrepareDataDirectory(*engine, runStart)) return app::kExitFailed;
  startup.Mark("engine");

  std::string platformError;
  auto platform = app::Platform::Open(*engine, options, platformError, startup);
  if (!platform) {
    std::fprintf(stderr, "roe-roller: %s. Run with --headless to play without a window.\n", platformError.c_str());
    return app::kExitFailed;
  }

  std::shared_ptr<engine::Content> content;
  // A sandbox scene may run even when the game content fails to install; the game itself may not.
  // This is why content is tested again before --watch uses it.
  if (!app::InstallGameContent(*engine, options, &content) && options.scene.empty()) return app::kExitFailed;
  if (std::string error; options.scene.empty() && !app::ApplyLevelChoice(*engine, options, error)) {
    std::fprintf(stderr, "roe-roller: %s.\n", error.c_str());
    return app::kBadCommandLine;
  }
  std::optional<tools::ReportRun> reportRun;
  if (!options.bot.empty()) {
    std::string error;
    const tools::ReportRunChoice choice{app::ContentDirectory(options), options.bot, options.level, options.seed};
    if (!(reportRun = tools::PrepareReportRun(*engine, choice, error))) {
      std::fprintf(stderr, "roe-roller: %s\n", error.c_str());
      return app::kExitFailed;
    }
  }
  engine::RegisterRenderSandbox(*engine);
  startup.Mark("content");
  std::unique_ptr<tools::replay::ReplayPlayer> replayer;
  std::unique_ptr<tools::replay::ReplayRecorder> recorder;
  if (!app::SetUpReplay(*engine, options, *platform, replayFile, replayer, recorder)) return app::kExitFailed;
  if (!engine->scenes().LoadScene(options.scene.empty() ? app::kBaseSceneName : options.scene))
    return app::kExitFailed;
  startup.Mark("base scene");

  // Screenshot runs and bots step game time exactly, like headless ones, so that a bot's run
  // replays in the window as the report played it; only a player's game is real time.
  const bool realTime = platform->windowed() && options.screenshot.empty() && options.bot.empty();
  // From here the local lock, engine and platform pointers are empty. Later steps must reach the
  // engine through loop->engine().
  auto loop = std::make_unique<app::GameLoop>(std::move(lock), std::move(engine), std::move(platform), options,
                                              &g_stopRequested);
  if (reportRun) loop->SetReportRun(std::move(*reportRun));
  // Failing to watch the folder is not fatal: the reason is printed and the game plays on without
  // live edits.
  if (options.watch && content) {
    std::string why;
    if (auto live = app::LiveEditing::Start(loop->engine(), content, why))
      loop->SetLiveEditing(std::move(live));
    else
      std::fprintf(stderr, "roe-roller: --watch: content edits will not be seen: %s\n", why.c_str());
  }
  if (replayer) loop->SetReplay(std::move(replayer));
  if (recorder) {
    // A recorder without --record is a session recording, named after the start of the run;
    // otherwise the player's path is used as given.
    const bool session = options.record.empty();
    loop->SetRecorder(std::move(recorder), session ? tools::replay::SessionReplayName(runStart) : fs::path(options.record), session);
  }
  loop->SetStartupReport(startup);
  const int code = engine::RunMainLoop(std::move(loop), realTime);
  // The replay's own data directory goes with it (the loop, and with it the lock, is gone).
  if (!options.replay.empty()) {
    // The command line refuses --data-dir together with --replay, so this is not a folder given
    // with that option. With the error code, a file that cannot be removed neither throws nor
    // changes the exit code.
    std::error_code ec;
    fs::remove_all(options.dataDir, ec);
  }
  return code;
}
