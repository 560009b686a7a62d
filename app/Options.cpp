#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace app {

int ParseOptions(int argc, char** argv, Options& o) {
  CLI::App cli{"Roe Roller: steer the fisherman, roll over fish, collect their roe."};
  cli.add_flag("--headless", o.headless, "Run without a window, audio or GL, as fast as possible");
  cli.add_option("--frames", o.frames, "Stop after this many frames");
  cli.add_option("--data-dir", o.dataDir, "Directory for saved progress and preferences");
  cli.add_option("--content", o.contentDir, "Read the game's content files from this directory");
  cli.add_option("--scene", o.scene, "Run one sandbox scene instead of the game");
  cli.add_option("--screenshot", o.screenshot, "Write a PNG screenshot to this file");
  cli.add_option("--at", o.screenshotAt, "Game time in seconds at which to take the screenshot")->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", o.seed, "Seed of the random generator, for repeatable runs");
  cli.add_flag("--quiet", o.quiet, "Only print warnings and errors");
  cli.add_flag("--autoplay", o.autoplay, "Let the scripted player steer the fisherman (for headless economy checks)");
  cli.add_option("--analytics", o.analytics,
                 "off, or local (default): what the analytics services would receive is written to "
                 "analytics/*.ndjson in the data directory; nothing is sent")
      ->check(CLI::IsMember({"off", "local"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  return -1;
}

}  // namespace app
