#include "tools/report/ReportRun.h"

#include "engine/core/Engine.h"
#include "game/frame/LevelManager.h"

namespace tools {

using QuendoLibrary::LevelManager;

int GameLevelFor(int file) {
  // Levels count from 1; with the shipped loop the file of level 4 is "Level 0".
  for (int level = 1; level <= 4 * LevelManager::MAX_LEVEL; ++level)
    if (LevelManager::SceneIndexFor(level, 0) == file) return level;
  return 1;
}

std::optional<ReportRun> PrepareReportRun(engine::Engine& engine, const ReportRunChoice& choice, std::string& error) {
  std::optional<BotProfiles> profiles = LoadBotProfiles(choice.content, error);
  if (!profiles) return std::nullopt;
  const int level = GameLevelFor(choice.levelFile);
  // A fresh game (its own empty data directory) whose saved progress stands at the level.
  engine.prefs().SetInt(LevelManager::LEVEL_PREFS, level);
  ReportRun run;
  run.bot = MakeBot(choice.bot, engine, *profiles, choice.seed);
  run.recorder = std::make_unique<RunRecorder>(choice.bot, choice.levelFile, level, choice.seed);
  return run;
}

}  // namespace tools
