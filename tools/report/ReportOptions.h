#pragma once
// The command line of `roe-roller report`: which levels, bots and seeds to play, for how
// long, where the page goes, how many workers, and the baseline to check or write.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// The exit codes of `roe-roller report`, the program's own.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kBadCommandLine = 2;

struct ReportOptions {
  std::vector<int> levels;        // level files of the content, ascending
  std::vector<std::string> bots;  // in the order of kBotKinds
  int seeds = 20;                 // seeds 1 to N
  int minutes = 30;               // game time each run lasts at most
  std::filesystem::path out = "report";
  int jobs = 1;
  std::string content;  // empty: the game's own content folder
  std::filesystem::path check;
  double tolerance = 0.15;
  std::filesystem::path writeBaseline;
};

// "0-3", "1", "0,2-3": the level files named (each below `levelFiles`), or none with a reason
// in `error`.
std::optional<std::vector<int>> ParseLevels(const std::string& text, int levelFiles, std::string& error);
// "lazy,optimal": the bots named, in the report's order, or none with a reason.
std::optional<std::vector<std::string>> ParseBots(const std::string& text, std::string& error);

// How many level files the content folder chosen with --content ("" for the game's own) has.
using LevelFileCount = std::function<int(const std::string& content)>;

// Parses the arguments after "report". Returns an exit code >= 0 when the program should
// stop (help: 0; a bad argument: 2, with the message printed). Without --levels every level
// file of the content is played.
int ParseReportOptions(int argc, char** argv, ReportOptions& out, const LevelFileCount& levelFiles);

}  // namespace tools
