#pragma once
// What --record and --replay need from the program around the loop: a replay file read and
// checked before the engine starts, with the seed, scene and analytics it was recorded with
// and a fresh data directory holding the progress it started from; the header of a new
// recording (the build, the content's digest, the seed, the saved progress at the start);
// and the player and recorder put in place before the level loads.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/Options.h"
#include "tools/replay/ReplayFile.h"

namespace engine {
class Engine;
}
namespace tools::replay {
class ReplayPlayer;
class ReplayRecorder;
}  // namespace tools::replay

namespace app {

class Platform;

// Reads `options.replay` and sets `options` up to play it: its seed, scene and analytics,
// and as data directory a new temporary one with the saved files it started from (a window
// opens at the size it was recorded at unless --window says otherwise). None, with a
// sentence in `error`, when the file cannot be read or is not a sound replay.
std::optional<tools::replay::ReplayFile> PrepareReplay(Options& options, std::string& error);

// One line saying that the replay was recorded by another build or with other content than
// `contentDigest`; empty when both are the same.
std::string ReplayOrigin(const tools::replay::ReplayHeader& header, const std::string& contentDigest);

// The header of a recording starting now: the build, the content's digest, the options'
// seed, scene and analytics, who plays, and the saved files of `dataDirectory`.
tools::replay::ReplayHeader RecordingHeader(const Options& options, const std::string& contentDigest,
                                            const std::filesystem::path& dataDirectory, const std::string& player);

// The replay to play (`file`, from PrepareReplay) and the recording to make: --record, or in
// a window that a person plays, the session's own in the data directory. Call before the
// level loads, so that the recording starts from the saved progress the level loads from.
// False, with the reason printed, when the input cannot be tapped.
bool SetUpReplay(engine::Engine& engine, const Options& options, const Platform& platform,
                 std::optional<tools::replay::ReplayFile>& file, std::unique_ptr<tools::replay::ReplayPlayer>& player,
                 std::unique_ptr<tools::replay::ReplayRecorder>& recorder);

}  // namespace app
