/*
 * Decides which directory and which level a run starts from. ChooseFreshDirectory may fill in the
 * options' data directory, so it comes before anything opens that directory. ApplyLevelChoice
 * needs the installed scenes and the preferences, and works by changing the saved level that the
 * game reads later.
 */
#include "app/LevelChoice.h"

#include <cstdlib>
#include <filesystem>

#include "app/Options.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Prefs.h"
#include "game/frame/LevelManager.h"

namespace app {

using QuendoLibrary::LevelManager;
namespace fs = std::filesystem;

namespace {

std::string NewTemporaryDirectory() {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "roe-roller-game-XXXXXX").string();
  // mkdtemp creates the directory and replaces the X's in the string itself, so the pattern
  // becomes the result. An empty string reports failure.
  if (ec || !mkdtemp(pattern.data())) return {};
  return pattern;
}

}  // namespace

bool ChooseFreshDirectory(Options& options, std::string& error) {
  if (!options.fresh && options.bot.empty()) return true;
  if (options.dataDir.empty()) {
    options.dataDir = NewTemporaryDirectory();
    if (options.dataDir.empty()) error = "no temporary directory for the fresh game could be made; give it --data-dir";
    return !options.dataDir.empty();
  }
  std::error_code ec;
  const fs::path dir(options.dataDir);
  // A path that does not exist yet is accepted. If the check itself fails, ec is set and the path
  // goes on to the stricter test and, failing that, to the refusal.
  if (!fs::exists(dir, ec) && !ec) return true;
  if (fs::is_directory(dir, ec) && fs::is_empty(dir, ec) && !ec) return true;
  error = "a fresh game needs a data directory of its own, and " + options.dataDir +
          " is not an empty one (it may hold a player's saves); give a new --data-dir, or none to play in a "
          "throw-away directory";
  return false;
}

bool ApplyLevelChoice(engine::Engine& engine, const Options& options, std::string& error) {
  if (options.level < 0) return true;
  const std::vector<std::string> scenes = engine.scenes().SceneNames();
  const int levelScenes = LevelManager::CountLevelScenes(scenes);
  const std::string name = LevelManager::SceneNameFor(options.level);
  // The level number is derived before the base scene sets its loop, so the loop is taken
  // to start at "Level 0", as the shipped base scene has it.
  const int level = LevelManager::FirstLevelOf(options.level, 0, levelScenes);
  // Level 0 stands for a scene that no level number plays.
  if (level == 0 || !engine.scenes().HasScene(name)) {
    error = "--level " + std::to_string(options.level) + ": the content has no scene \"" + name +
            "\"; its levels are 0 to " + std::to_string(levelScenes - 1);
    return false;
  }
  engine::Prefs& prefs = engine.prefs();
  const int saved = prefs.GetInt(LevelManager::LEVEL_PREFS, 1);
  // Levels loop over the scenes, so a high saved number may already play the wanted one and is
  // then kept. With nothing saved, 1 is assumed.
  if (saved >= 1 && LevelManager::SceneIndexFor(saved, 0, levelScenes) == options.level) return true;
  // Warns when real progress is overwritten, not for fresh games, bot runs or a first start.
  if (!options.fresh && options.bot.empty() && prefs.HasKey(LevelManager::LEVEL_PREFS))
    engine.log().Warning("Opening level " + std::to_string(level) + " (\"" + name +
                         "\") over the saved progress, which stood at level " + std::to_string(saved) +
                         ": the saved level is now " + std::to_string(level) + ".");
  prefs.SetInt(LevelManager::LEVEL_PREFS, level);
  return true;
}

}  // namespace app
