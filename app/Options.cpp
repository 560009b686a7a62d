#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "app/bots/BotProfiles.h"

namespace app {
namespace {

constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the run ended normally\n"
    "  1  bad content, a window that cannot open, or the data directory in use by another program\n"
    "  2  a bad command line\n"
    "  3  progress could not be saved at the end of the run\n"
    "\n"
    "roe-roller report --help: the balance report, bots playing the levels (docs/balance.md).\n";

// A count of things to run (frames, minutes): a whole number from 1 up to what the field
// holds. Zero, negative and oversized values are refused with CLI11's message.
CLI::Validator PositiveCount() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int64_t value = 0;
        const char* end = text.data() + text.size();
        auto [rest, error] = std::from_chars(text.data(), end, value);
        if (error == std::errc::result_out_of_range) return "Value " + text + " is too large";
        if (error != std::errc() || rest != end || value < 1) return "Value " + text + " is not a whole number above 0";
        return {};
      },
      "POSITIVE");
}

// Seconds of game time: finite and not negative.
CLI::Validator NonNegativeSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0 || value > 1e9)
          return "Value " + text + " is not a number of seconds from 0 to 1e9";
        return {};
      },
      "SECONDS");
}

// A path option given as '' would be ignored and the run would go on without it.
CLI::Validator NotEmpty() {
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "Value is empty" : ""; }, "PATH");
}

}  // namespace

int ParseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Roe Roller: steer the fisherman, roll over fish, collect their roe."};
  cli.footer(kExitCodes);
  cli.add_flag("--headless", o.headless, "Run without a window, audio or GL, as fast as possible");
  CLI::Option* frames = cli.add_option("--frames", o.frames, "Stop after this many frames")->check(PositiveCount());
  cli.add_option("--minutes", o.minutes, "Stop after this many minutes of game time (instead of --frames)")
      ->check(PositiveCount())
      ->check(CLI::Range(int64_t{1}, kMaxMinutes))
      ->excludes(frames);
  cli.add_option("--data-dir", o.dataDir, "Directory for saved progress and preferences (one running program each)")
      ->check(NotEmpty());
  cli.add_option("--content", o.contentDir, "Read the game's content files from this directory");
  cli.add_option("--scene", o.scene, "Run one sandbox scene instead of the game");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG screenshot to this file")->check(NotEmpty());
  cli.add_option("--at", o.screenshotAt, "Game time in seconds at which to take the screenshot")
      ->check(NonNegativeSeconds());
  cli.add_option("--seed", o.seed, "Seed of the random generator, for repeatable runs");
  cli.add_flag("--quiet", o.quiet, "Only print warnings and errors");
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", o.autoplay, "Let the scripted player steer the fisherman (for headless economy checks)");
  cli.add_option("--push", o.push,
                 "Hold the joystick toward left, right, up or down on the screen from the first frame "
                 "(e.g. to picture the fisherman stopped at the edge of a level)")
      ->check(CLI::IsMember({"left", "right", "up", "down"}))
      ->excludes(autoplay);
  cli.add_option("--analytics", o.analytics,
                 "off, or local (default): what the analytics services would receive is written to "
                 "analytics/*.ndjson in the data directory; nothing is sent")
      ->check(CLI::IsMember({"off", "local"}));
  // The balance report's own runs: not for players, so not in --help.
  cli.add_option("--bot", o.bot)->group("")->check(CLI::IsMember(std::vector<std::string>(kBotKinds.begin(), kBotKinds.end())));
  cli.add_option("--report-level", o.reportLevel)->group("")->check(CLI::Range(0, 3));
  CLI::Option* run = cli.add_option("--report-run", o.reportRun)->group("");
  try {
    cli.parse(argc, argv);
    if (run->count() && (o.bot.empty() || o.reportLevel < 0 || !o.headless))
      throw CLI::ValidationError("--report-run", "needs --headless, --bot and --report-level");
  } catch (const CLI::ParseError& e) {
    // Help prints and ends with 0; every other parse error prints CLI11's message.
    return cli.exit(e) == 0 ? 0 : kBadCommandLine;
  }
  return -1;
}

}  // namespace app
