#pragma once
// The command line of roe-roller.
#include <cstdint>
#include <string>

namespace app {

struct Options {
  bool headless = false;
  int64_t frames = -1;       // -1: until the window is closed
  int64_t minutes = -1;      // or: stop after this many minutes of game time
  std::string dataDir;       // empty: ROE_ROLLER_DATA_DIR or the user's data home
  std::string contentDir;    // empty: ROE_ROLLER_CONTENT_DIR or the installed data/ folder
  std::string scene;         // a single sandbox scene instead of the game
  std::string screenshot;    // PNG file to write
  float screenshotAt = 0;    // game seconds at which to take it
  int windowWidth = 0;       // --window WxH; 0: a portrait window that fits the display
  int windowHeight = 0;      // (540x960 for screenshots, so they repeat on every machine)
  uint32_t seed = 5489u;
  bool quiet = false;
  bool autoplay = false;     // the scripted player steers the fisherman
  std::string push;          // or: the stick is held toward "left", "right", "up" or "down"
  std::string gamepadPush;   // or: a virtual game controller's left stick is held that way
  bool watch = false;        // content files saved while the game runs take effect in it
  std::string analytics = "local";  // "off", or "local": records in the data directory
  // The level file ("Level N") the game opens at (--level), over the saved progress or in a
  // fresh game (--fresh); a bot of the balance report (--bot) always plays a fresh game. The
  // report's own runs also write their record (hidden).
  std::string bot;
  int level = -1;
  bool fresh = false;
  std::string reportRun;
  // --record: write a replay file of the run; --replay: play one back and compare its state.
  std::string record;
  std::string replay;
  // The data directory is thrown away after the run (the report's runs): saves skip the
  // flush to disk.
  bool noFlush = false;
};

// The program's exit codes (listed in --help).
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;        // bad content, no window, data directory in use
constexpr int kBadCommandLine = 2;
constexpr int kExitNotSaved = 3;      // the final save failed
constexpr int kExitReplayDiffered = 4;  // a replay did not reach the state it recorded

// Longest --minutes accepted: about a year of game time, well inside what the clock counts.
constexpr int64_t kMaxMinutes = 525'600;

// Parses argv. Returns an exit code >= 0 when the program should stop (help, bad input).
int ParseOptions(int argc, char** argv, Options& out);

}  // namespace app
