#pragma once
// Where a run starts: the saved progress (the default), a fresh game (--fresh, and every bot
// run) in a directory that holds no progress, and the level file it opens at (--level N).
#include <string>

namespace engine {
class Engine;
}

namespace app {

struct Options;

// Before the data directory is locked. A fresh game without --data-dir gets a new directory
// under the system's temporary folder; one given must hold nothing yet, so a fresh game never
// replaces a player's saves. False, with one sentence in `error`, when neither holds.
bool ChooseFreshDirectory(Options& options, std::string& error);

// After the content is installed, before the base scene loads: stores the level that plays
// "Level <options.level>" (when --level is given). A saved game that already stands at a
// level playing that scene keeps its level. False, with `error` set, when the content has no
// such level.
bool ApplyLevelChoice(engine::Engine& engine, const Options& options, std::string& error);

}  // namespace app
