#include "app/report/ReportRun.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <csignal>

#include "app/GameContent.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "game/frame/LevelManager.h"

namespace app {

using QuendoLibrary::LevelManager;

int GameLevelFor(int file) {
  // Levels count from 1; with the shipped loop the file of level 4 is "Level 0".
  for (int level = 1; level <= 4 * LevelManager::MAX_LEVEL; ++level)
    if (LevelManager::SceneIndexFor(level, 0) == file) return level;
  return 1;
}

std::optional<ReportRun> PrepareReportRun(engine::Engine& engine, const Options& options, std::string& error) {
  // A run of a report goes with its report: a report killed outright must not leave runs
  // playing on in the folder the next report clears.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  const pid_t report = ::getppid();
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != report) {
    error = "the report that started this run has ended";
    return std::nullopt;
  }
#endif
  std::optional<BotProfiles> profiles = LoadBotProfiles(ContentDirectory(options), error);
  if (!profiles) return std::nullopt;
  const int level = GameLevelFor(options.reportLevel);
  // A fresh game (its own empty data directory) whose saved progress stands at the level.
  engine.prefs().SetInt(LevelManager::LEVEL_PREFS, level);
  ReportRun run;
  run.bot = MakeBot(options.bot, engine, *profiles, options.seed);
  run.recorder = std::make_unique<RunRecorder>(options.bot, options.reportLevel, level, options.seed);
  return run;
}

}  // namespace app
