/*
 * Turns the command line into a ReportOptions, or into an exit code when there is nothing to run.
 * ParseReportOptions lets CLI11 check the simple ranges and paths, then resolves levels and bots
 * itself, since those depend on the content and on the known bot kinds. Both lists come out in a
 * fixed order without duplicates, so equal choices give equal settings for a baseline however they
 * were typed. Refusals from either stage leave through the same handler.
 */
#include "tools/report/ReportOptions.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <thread>

#include "tools/autoplay/bots/BotProfiles.h"

namespace tools {
namespace {

std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [rest, ec] = std::from_chars(text.data(), end, value);
  // The number must use up the whole text, so "3x" is refused, as are an empty part and a value
  // too large for an int.
  if (ec != std::errc() || rest != end || text.empty()) return std::nullopt;
  return value;
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  size_t from = 0;
  // Empty parts are kept: "0,,2" gives "0", "" and "2", and the caller then refuses the empty one.
  for (size_t at; (at = text.find(by, from)) != std::string::npos; from = at + 1) parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

// Files can be written into `dir`: it is a writable directory, or it can be made in the
// nearest folder above it that exists. Nothing is made here, so a refused command leaves
// nothing behind.
std::string UnwritableReason(const std::filesystem::path& dir) {
  std::error_code ec;
  // Made absolute so that the climb has parents to follow. For "out/new/deep" with only "out"
  // present, it stops at "out", and that folder is tested.
  std::filesystem::path at = std::filesystem::absolute(dir, ec);
  while (!ec && !std::filesystem::exists(at, ec) && at.has_parent_path() && at != at.parent_path()) at = at.parent_path();
  if (ec) return "cannot use " + dir.string() + ": " + ec.message();
  if (!std::filesystem::is_directory(at, ec)) return "cannot write into " + dir.string() + ": " + at.string() + " is not a directory";
  // Creating an entry in a directory takes both write and search permission.
  if (access(at.c_str(), W_OK | X_OK) != 0) return "cannot write into " + dir.string() + ": " + at.string() + " is not writable";
  return {};
}

}  // namespace

std::optional<std::vector<int>> ParseLevels(const std::string& text, int levelFiles, std::string& error) {
  std::vector<int> levels;
  for (const std::string& part : Split(text, ',')) {
    const std::vector<std::string> ends = Split(part, '-');
    // "2" has one end, which serves as both from and to; "0-3" has two. "1-2-3" has three and is
    // refused, and "-1" splits into an empty first end and is refused too.
    const std::optional<int> from = ends.size() <= 2 ? WholeNumber(ends.front()) : std::nullopt;
    const std::optional<int> to = ends.size() == 2 ? WholeNumber(ends.back()) : from;
    if (!from || !to || *from > *to || *from < 0 || *to >= levelFiles) {
      const std::string last = std::to_string(levelFiles - 1);
      error = "--levels: \"" + part + "\" is not a level file of the content (0 to " + last + ") or a range such as 0-" + last;
      return std::nullopt;
    }
    for (int l = *from; l <= *to; ++l) levels.push_back(l);
  }
  // Overlapping parts collapse: "2,0-2" collects 2, 0, 1, 2 and becomes 0, 1, 2, so no level is
  // played twice.
  std::sort(levels.begin(), levels.end());
  levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
  return levels;
}

std::optional<std::vector<std::string>> ParseBots(const std::string& text, std::string& error) {
  std::vector<std::string> named = Split(text, ',');
  for (const std::string& b : named) {
    if (IsBotKind(b)) continue;
    error = "--bots: \"" + b + "\" is not a bot; the bots are lazy, average and optimal";
    return std::nullopt;
  }
  std::vector<std::string> bots;
  // Walks the known kinds and not the typed list, so the result follows the order of kBotKinds and
  // a name given twice appears once.
  for (const char* kind : kBotKinds)
    if (std::find(named.begin(), named.end(), kind) != named.end()) bots.emplace_back(kind);
  return bots;
}

int ParseReportOptions(int argc, char** argv, ReportOptions& o, const LevelFileCount& levelFiles) {
  CLI::App cli{"Plays the levels with bots and writes the balance report: report.json and index.html."};
  cli.name("roe-roller report");
  std::string levels, bots = "lazy,average,optimal";
  // hardware_concurrency may return 0 when the count is unknown, so at least one job is set.
  o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  cli.add_option("--levels", levels,
                 "Level files to play: one (2), a range (0-3) or a list (0,2); default: every level scene of the content");
  cli.add_option("--bots", bots, "Bots that play: lazy, average, optimal")->capture_default_str();
  cli.add_option("--seeds", o.seeds, "Runs per level and bot (seeds 1 to N)")->check(CLI::Range(1, 1000))->capture_default_str();
  cli.add_option("--minutes", o.minutes, "Game time each run lasts at most")->check(CLI::Range(1, 600))->capture_default_str();
  cli.add_option("--out", o.out, "Directory for report.json and index.html")->capture_default_str();
  cli.add_option("--jobs", o.jobs, "Runs played at the same time (default: the number of cores)")->check(CLI::Range(1, 256));
  cli.add_option("--content", o.content, "Play a changed copy of the content files")->check(CLI::ExistingDirectory);
  CLI::Option* check = cli.add_option("--check", o.check, "Compare the figures with this baseline; exit 1 when any drifted")
                           ->check(CLI::ExistingFile);
  cli.add_option("--tolerance", o.tolerance, "Relative change a figure may show in --check")
      ->check(CLI::Range(0.0, 10.0))
      ->needs(check)
      ->capture_default_str();
  cli.add_option("--write-baseline", o.writeBaseline, "Write the figures as a baseline to this file");
  try {
    cli.parse(argc, argv);
    std::string error;
    // Needs the parsed --content, so the default range of levels can be filled in only here.
    const int files = levelFiles(o.content);
    if (levels.empty()) levels = "0-" + std::to_string(files - 1);
    std::optional<std::vector<int>> l = ParseLevels(levels, files, error);
    std::optional<std::vector<std::string>> b = l ? ParseBots(bots, error) : std::nullopt;
    // Each check runs only if the earlier ones passed, so the first problem is the one reported.
    // The assignment clears or sets error as part of the test.
    if (b && (error = UnwritableReason(o.out)).empty() && !o.writeBaseline.empty()) {
      // A bare file name has an empty parent path, so the current directory is tested in its
      // place.
      error = UnwritableReason(o.writeBaseline.has_parent_path() ? o.writeBaseline.parent_path() : ".");
      std::error_code ec;
      if (error.empty() && std::filesystem::is_directory(o.writeBaseline, ec))
        error = "--write-baseline: " + o.writeBaseline.string() + " is a directory";
    }
    // Thrown so that the handler below reports it like the library's own errors. Past this point
    // error is empty, which means both optionals hold a value and can be moved from.
    if (!error.empty()) throw CLI::ValidationError(error);
    o.levels = std::move(*l);
    o.bots = std::move(*b);
  } catch (const CLI::ParseError& e) {
    // CLI11 also signals --help by throwing, and exit returns 0 for it; any other result is mapped
    // to the one code for a bad command line.
    return cli.exit(e) == 0 ? kExitOk : kBadCommandLine;
  }
  return -1;
}

}  // namespace tools
