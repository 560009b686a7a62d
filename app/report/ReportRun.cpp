#include "app/report/ReportRun.h"

#include "app/GameContent.h"
#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/io/Prefs.h"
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
