#include "tools/report/ReportRun.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif
#include <unistd.h>

#include <csignal>

#include "engine/core/Engine.h"
#include "engine/core/EngineParts.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Prefs.h"
#include "game/frame/LevelManager.h"

namespace tools {

using QuendoLibrary::LevelManager;

int GameLevelFor(int file, int levelScenes) {
  // Levels count from 1; with the shipped loop "Level 0" is played after the last file.
  return LevelManager::FirstLevelOf(file, 0, levelScenes);
}

std::optional<ReportRun> PrepareReportRun(engine::Engine& engine, const ReportRunChoice& choice, std::string& error) {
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
  std::optional<BotProfiles> profiles = LoadBotProfiles(choice.content, error);
  if (!profiles) return std::nullopt;
  const int level = GameLevelFor(choice.levelFile, LevelManager::CountLevelScenes(engine.scenes().SceneNames()));
  if (level == 0) {
    error = "the content has no level file " + std::to_string(choice.levelFile);
    return std::nullopt;
  }
  // A fresh game (its own empty data directory) whose saved progress stands at the level.
  engine::PrefsOf(engine).SetInt(LevelManager::LEVEL_PREFS, level);
  ReportRun run;
  run.bot = MakeBot(choice.bot, engine, *profiles, choice.seed);
  run.recorder = std::make_unique<RunRecorder>(choice.bot, choice.levelFile, level, choice.seed);
  return run;
}

}  // namespace tools
