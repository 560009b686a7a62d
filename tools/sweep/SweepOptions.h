#pragma once
// The command line of `roe-roller sweep FILE`: the sweep file, what of its runs to change,
// where the page and the work folder go, the executor that plays the runs, and a target to
// search for.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tools::sweep {

struct TargetBand {
  std::string bot;
  double low = 0, high = 0;  // minutes
};

struct SweepOptions {
  std::filesystem::path file;
  std::filesystem::path out = "sweep";
  std::filesystem::path work;  // the run records and variant content; default <out>/work
  std::string content;         // empty: the game's own content folder
  // Replace the sweep file's own, when given.
  std::optional<std::string> levels, bots;
  std::optional<int> seeds, minutes;
  std::string executor = "local";
  int jobs = 1;
  std::string partition, account;
  int retries = 2;  // times a failed run is played again in one sweep
  std::optional<TargetBand> target;
  int steps = 8;  // variants the target search plays at most after the two ends
};

// "average=11.5-12.5": a bot and a band of minutes, or none with a reason.
std::optional<TargetBand> ParseTarget(const std::string& text, std::string& error);

// Parses the arguments after "sweep". Returns an exit code >= 0 when the program should stop
// (help: 0; a bad argument: 2, with the message printed).
int ParseSweepOptions(int argc, char** argv, SweepOptions& out);

}  // namespace tools::sweep
