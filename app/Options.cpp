/*
 * Turns the command line into an Options record and tells the caller whether to go on (-1) or stop
 * with an exit code. Each option is bound to its field and checked as text by a CLI11 validator
 * before it is converted. Rules that CLI11's excludes and needs do not cover are tested after the
 * parse and thrown as the library's own errors, so they print and exit the same way as the rest.
 * Fields whose options are not given keep the defaults from Options.h.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/BuildVersion.h"
#include "app/HelpFormatter.h"
#include "game/frame/LevelManager.h"
#include "tools/autoplay/bots/BotProfiles.h"

namespace app {

using tools::kBotKinds;
namespace {

// This text is written by hand and has to be changed together with the exit code constants in
// Options.h.
constexpr const char* kExitCodes =
    "Exit codes:\n"
    "  0  the run ended normally\n"
    "  1  bad content, a window that cannot open, or the data directory in use by another program\n"
    "  2  a bad command line\n"
    "  3  progress could not be saved at the end of the run\n"
    "  4  a replay did not reach the state it recorded\n";

// A count of things to run (frames, minutes): a whole number from 1 up to what the field
// holds. Zero, negative and oversized values are refused with CLI11's message.
CLI::Validator PositiveCount() {
  // A CLI11 validator accepts by returning an empty string; any other string is the error message.
  // The second argument is the description of the check.
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // The type matches the frames and minutes fields, so a number that passes here also fits
        // them.
        int64_t value = 0;
        const char* end = text.data() + text.size();
        auto [rest, error] = std::from_chars(text.data(), end, value);
        // Tested first so that a number with too many digits gets its own message and not the one
        // for malformed text.
        if (error == std::errc::result_out_of_range) return "Value " + text + " is too large";
        // from_chars stops at the first character it cannot use, so "12x" reads 12 and is caught
        // by rest != end, as is "1.5" at its point. "0" and "-3" are read whole and fail value <
        // 1.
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
        // isfinite is needed for NaN: both comparisons are false for it, so without this test it
        // would be accepted.
        if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < 0 || value > 1e9)
          return "Value " + text + " is not a number of seconds from 0 to 1e9";
        return {};
      },
      "SECONDS");
}

// "WxH" with each side from 100 to 8192 pixels.
bool ParseWindowSize(const std::string& text, int& w, int& h) {
  // Splits at the first 'x': "390x844" gives 390 and 844. A second 'x' falls into the height and
  // is refused there.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto side = [](std::string_view digits, int& out) {
    // At most four digits keeps the value within 9999, so the sum below cannot overflow an int.
    if (digits.empty() || digits.size() > 4) return false;
    int v = 0;
    for (char c : digits) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    // The number is stored before its range is tested. "99x844" leaves 99 in w and returns false,
    // so callers may use the sizes only when the result is true.
    out = v;
    return v >= 100 && v <= 8192;
  };
  const std::string_view all(text);
  return side(all.substr(0, x), w) && side(all.substr(x + 1), h);
}

// A path option given as '' would be ignored and the run would go on without it.
CLI::Validator NotEmpty() {
  // Only the empty text is refused; whether the path exists is not checked here.
  return CLI::Validator([](std::string& text) -> std::string { return text.empty() ? "Value is empty" : ""; }, "PATH");
}

}  // namespace

int ParseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Roe Roller: steer the fisherman, roll over fish, collect their roe."};
  cli.name("roe-roller");
  cli.formatter(std::make_shared<HelpFormatter>());
  cli.footer(kExitCodes);
  cli.set_version_flag("--version", std::string("roe-roller ") + ProgramVersion() + " (commit " + BuildCommit() + ")",
                       "Print the program's version and the commit it was built from, and exit");
  cli.add_flag("--headless", o.headless, "Run without a window, audio or GL, as fast as possible");
  CLI::Option* frames = cli.add_option("--frames", o.frames, "Stop after this many frames")->type_name("N")->check(PositiveCount());
  // The limit of 525,600 minutes is 365 days of 1,440 minutes. Excluding --frames leaves a run
  // with one stopping rule at most.
  cli.add_option("--minutes", o.minutes, "Stop after this many minutes of game time (instead of --frames)")
      ->type_name("N")
      ->check(PositiveCount())
      ->check(CLI::Range(int64_t{1}, kMaxMinutes))
      ->excludes(frames);
  cli.add_option("--data-dir", o.dataDir, "Directory for saved progress and preferences (one running program each)")
      ->type_name("DIR")
      ->check(NotEmpty());
  cli.add_option("--content", o.contentDir, "Read the game's content files from this directory")->type_name("DIR");
  cli.add_option("--scene", o.scene, "Run one sandbox scene instead of the game")->type_name("NAME");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG screenshot to this file")
      ->type_name("FILE")
      ->check(NotEmpty());
  cli.add_option("--at", o.screenshotAt, "Game time in seconds at which to take the screenshot")
      ->type_name("SECONDS")
      ->check(NonNegativeSeconds());
  // Holds the raw text until the parse is over; the validator below only checks it and drops the
  // numbers.
  std::string windowSize;
  CLI::Option* window = cli.add_option("--window", windowSize, "Window size in pixels, WIDTHxHEIGHT (e.g. 390x844)")
                            ->type_name("WxH")
                            ->check(CLI::Validator(
                                [](std::string& text) -> std::string {
                                  int w = 0, h = 0;
                                  if (ParseWindowSize(text, w, h)) return {};
                                  return "Value " + text + " is not WIDTHxHEIGHT with each side from 100 to 8192";
                                },
                                "WxH"));
  cli.add_option("--seed", o.seed, "Seed of the random generator, for repeatable runs")->type_name("N");
  cli.add_flag("--quiet", o.quiet, "Only print warnings and errors");
  // The pointer is kept because --push, --gamepad-push and --bot each exclude this option: they
  // would steer the same fisherman.
  CLI::Option* autoplay =
      cli.add_flag("--autoplay", o.autoplay, "Let the scripted player steer the fisherman (for headless economy checks)");
  cli.add_option("--push", o.push,
                 "Hold the joystick toward left, right, up or down on the screen from the first frame "
                 "(e.g. to picture the fisherman stopped at the edge of a level)")
      ->check(CLI::IsMember({"left", "right", "up", "down"}))
      ->excludes(autoplay);
  cli.add_option("--gamepad-push", o.gamepadPush,
                 "Plug in a virtual game controller and hold its left stick toward left, right, up or down "
                 "from the first frame (a window only; e.g. to picture controller play)")
      ->check(CLI::IsMember({"left", "right", "up", "down"}))
      ->excludes(autoplay);
  cli.add_flag("--watch", o.watch,
               "Take content files saved while the game runs: an edited scene, template or data asset restarts "
               "the level where it stands; a bad edit is shown over the game until the file is mended");
  cli.add_option("--analytics", o.analytics,
                 "off, or local (default): what the analytics services would receive is written to "
                 "analytics/*.ndjson in the data directory; nothing is sent")
      ->check(CLI::IsMember({"off", "local"}));
  // The range starts at 0, so the default of -1 can only mean that no level was given. --bot needs
  // this option.
  CLI::Option* level = cli.add_option("--level", o.level,
                                      "Open level file N (the scene \"Level N\"; the content's level scenes say how "
                                      "many there are) at its Main screen, with the saved progress")
                           ->type_name("N")
                           ->check(CLI::Range(0, 9999));
  cli.add_flag("--fresh", o.fresh,
               "Start a new game instead of the saved progress; without --data-dir it plays in a new throw-away "
               "directory, and a --data-dir given must be new or empty, so no saves are replaced");
  cli.add_option("--bot", o.bot,
                 "Let a bot of the balance report play a fresh game (lazy, average or optimal; needs --level)")
      ->check(CLI::IsMember(std::vector<std::string>(kBotKinds.begin(), kBotKinds.end())))
      ->needs(level)
      ->excludes(autoplay);
  cli.add_option("--record", o.record, "Write a replay file of the run: its input, start and state each second")
      ->type_name("FILE")
      ->check(NotEmpty());
  CLI::Option* replay = cli.add_option("--replay", o.replay,
                                       "Play a replay file back (headless or in the window) and stop at the first "
                                       "second whose state differs from the recorded one")
                            ->type_name("FILE")
                            ->check(NotEmpty());
  // get_option throws for a name that has not been declared, and this loop stands outside the try
  // block. Every option listed here must therefore be declared above it.
  for (const char* other : {"--autoplay", "--push", "--gamepad-push", "--bot", "--level", "--seed", "--scene", "--data-dir", "--analytics"})
    replay->excludes(cli.get_option(other));
  // The balance report's own runs write their record: not for players, so not in --help.
  CLI::Option* run = cli.add_option("--report-run", o.reportRun)->group("");
  cli.add_flag("--no-flush", o.noFlush)->group("");
  // For help and version, exit(e) returns 0 and so does this function. CLI11's other codes, such
  // as 105 for a failed validation, all become 2.
  try {
    cli.parse(argc, argv);
    // The validator has already accepted the text, so the result of the second ParseWindowSize can
    // be ignored. Without --window both sizes stay 0 and Platform::Open picks the size.
    if (window->count()) {
      if (o.headless) throw CLI::ValidationError("--window", "has no window to size with --headless");
      ParseWindowSize(windowSize, o.windowWidth, o.windowHeight);
    }
    // Tested by hand because --headless is a flag whose value matters here, along with the bot and
    // the level.
    if (run->count() && (o.bot.empty() || o.level < 0 || !o.headless))
      throw CLI::ValidationError("--report-run", "needs --headless, --bot and --level");
    // An index of 0 or more means the name is that of a level. For index 3 the message offers
    // --level 3, with or without --fresh.
    if (const int file = QuendoLibrary::LevelManager::SceneIndexOf(o.scene); file >= 0)
      throw CLI::ValidationError("--scene", "\"" + o.scene + "\" is a level, which plays inside the game: open it with --level " +
                                                std::to_string(file) + " (the saved progress) or --level " +
                                                std::to_string(file) + " --fresh (a new game)");
  } catch (const CLI::ParseError& e) {
    // Help prints and ends with 0; every other parse error prints CLI11's message.
    return cli.exit(e) == 0 ? 0 : kBadCommandLine;
  }
  return -1;
}

}  // namespace app
