#pragma once
// One run of the balance report inside the worker program: a fresh game set to start at the
// report's level, the bot that plays it and the recorder that writes down what happened.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "tools/autoplay/bots/Bot.h"
#include "tools/report/RunRecorder.h"

namespace engine {
class Engine;
}

namespace tools {

// What the program's command line chose for the run: the content folder, the bot, the level
// file and the seed.
struct ReportRunChoice {
  std::filesystem::path content;
  std::string bot;
  int levelFile = 0;
  uint32_t seed = 0;
};

struct ReportRun {
  std::unique_ptr<Bot> bot;
  std::unique_ptr<RunRecorder> recorder;
};

// The game's level number whose scene is "Level <file>", with `levelScenes` level files and
// the loop starting at "Level 0" (0 when no level plays that file).
int GameLevelFor(int file, int levelScenes);

// Call before the base scene loads. None, with one sentence in `error`, when the bots' file
// is bad.
std::optional<ReportRun> PrepareReportRun(engine::Engine& engine, const ReportRunChoice& choice, std::string& error);

}  // namespace tools
