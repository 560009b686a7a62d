/*
 * Reads the sweep command line into SweepOptions and refuses combinations that make no sense
 * together. CLI11 checks single values such as ranges and existing paths; the checks that need
 * this program's own parsers run right after it, inside the same try block, so both kinds of error
 * are printed and answered in one place. Options that override the sweep file are copied over only
 * when they were given, which leaves the file's settings in force otherwise.
 */
#include "tools/sweep/SweepOptions.h"

#include <limits>

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>

#include "tools/autoplay/bots/BotProfiles.h"
#include "tools/report/ReportOptions.h"

namespace tools::sweep {
namespace {

// strtod rather than from_chars: not every standard library the program is built with reads
// floating-point numbers with the latter.
std::optional<double> Minutes(const std::string& text) {
  // Restricts the text to digits and dots first, because strtod alone would also take signs,
  // leading spaces, exponents, hex and "inf".
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Catches what the character test lets through: "1.2.3" stops after "1.2", "." converts nothing,
  // and a very long run of digits overflows to infinity.
  if (end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<TargetBand> ParseTarget(const std::string& text, std::string& error) {
  // The dash is looked for after the equals sign, so it can only split the band. In
  // "average=11.5-12.5" the equals sign is at 7 and the dash at 12, which gives "average", "11.5"
  // and "12.5". A second dash ends up in the upper text, where Minutes refuses it.
  const size_t equals = text.find('='), dash = text.find('-', equals == std::string::npos ? 0 : equals);
  TargetBand t;
  std::optional<double> low, high;
  if (equals != std::string::npos && dash != std::string::npos) {
    t.bot = text.substr(0, equals);
    low = Minutes(text.substr(equals + 1, dash - equals - 1));
    high = Minutes(text.substr(dash + 1));
  }
  // When a separator is missing, low and high are still unset and the text fails here. A band with
  // equal ends is accepted.
  if (!IsBotKind(t.bot) || !low || !high || *low > *high) {
    error = "--target: \"" + text + "\" is not BOT=LOW-HIGH, a bot and a band of minutes such as average=11.5-12.5";
    return std::nullopt;
  }
  t.low = *low;
  t.high = *high;
  return t;
}

int ParseSweepOptions(int argc, char** argv, SweepOptions& o) {
  CLI::App cli{"Plays variants of the content (a sweep file's grid of changed data asset fields) with the report's bots "
               "and compares them on one page: sweep.json and index.html."};
  cli.name("roe-roller sweep");
  std::string levels, bots, target;
  int seeds = 0, minutes = 0;
  // hardware_concurrency may return 0 when the count is unknown. Set before parsing so that --jobs
  // can replace it.
  o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  cli.add_option("FILE", o.file, "The sweep file (docs/balance.md)")->required()->check(CLI::ExistingFile);
  cli.add_option("--out", o.out, "Directory for sweep.json and index.html")->capture_default_str();
  cli.add_option("--shared", o.work,
                 "Work folder for the variants' content and the run records (default: OUT/work); with --executor slurm it "
                 "must be on a file system every node sees");
  cli.add_option("--content", o.content, "Start from a changed copy of the content files")->check(CLI::ExistingDirectory);
  // These four go into locals, and the Option pointers tell later whether each was given; the 0 in
  // seeds and minutes never reaches the options.
  CLI::Option* l = cli.add_option("--levels", levels, "Level files to play, instead of the sweep file's");
  CLI::Option* b = cli.add_option("--bots", bots, "Bots that play, instead of the sweep file's");
  CLI::Option* s = cli.add_option("--seeds", seeds, "Runs per level and bot, instead of the sweep file's")->check(CLI::Range(1, 1000));
  CLI::Option* m = cli.add_option("--minutes", minutes, "Game time a run lasts at most, instead of the sweep file's")
                       ->check(CLI::Range(1, 600));
  cli.add_option("--executor", o.executor, "Where the runs play: local (worker processes here) or slurm (job arrays)")
      ->check(CLI::IsMember({"local", "slurm"}))
      ->capture_default_str();
  cli.add_option("--jobs", o.jobs, "Runs played at the same time by the local executor (default: the number of cores)")
      ->check(CLI::Range(1, 256));
  cli.add_option("--partition", o.partition, "Slurm partition for the job arrays");
  cli.add_option("--account", o.account, "Slurm account the job arrays are charged to");
  cli.add_option("--retries", o.retries, "Times a failed run is played again")->check(CLI::Range(0, 10))->capture_default_str();
  CLI::Option* t = cli.add_option("--target", target,
                                  "Search the one parameter's range for the value that puts BOT's median completion "
                                  "within LOW-HIGH minutes: BOT=LOW-HIGH");
  cli.add_option("--steps", o.steps, "Variants the target search plays at most between the ends")
      ->check(CLI::Range(1, 30))
      ->capture_default_str();
  try {
    // Takes argv[0] as the program's name, so the options start at argv[1].
    cli.parse(argc, argv);
    std::string error;
    // Only the form here: which levels the content has is known once the sweep reads it.
    if (*l && !ParseLevels(levels, std::numeric_limits<int>::max(), error)) throw CLI::ValidationError(error);
    if (*b && !ParseBots(bots, error)) throw CLI::ValidationError(error);
    if (*t && !(o.target = ParseTarget(target, error))) throw CLI::ValidationError(error);
    if (*l) o.levels = levels;
    if (*b) o.bots = bots;
    if (*s) o.seeds = seeds;
    if (*m) o.minutes = minutes;
    if ((!o.partition.empty() || !o.account.empty()) && o.executor != "slurm")
      throw CLI::ValidationError("--partition and --account are for --executor slurm");
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives as a ParseError, and exit returns 0 for it after printing.
    // Other nonzero codes of the library are folded into kBadCommandLine.
    return cli.exit(e) == 0 ? kExitOk : kBadCommandLine;
  }
  // Has to wait until parsing is done, as it depends on --out: "--out runs/a" gives runs/a/work.
  if (o.work.empty()) o.work = o.out / "work";
  return -1;
}

}  // namespace tools::sweep
