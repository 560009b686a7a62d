/*
 * Turns a replay file into changed options and a temporary data directory and, once an engine
 * exists, builds the objects that feed recorded input back and tap it for a new recording.
 * PrepareReplay comes first, because it overwrites options that the rest of the run reads; the
 * file it returns is handed to SetUpReplay, which moves it into the player. One content digest,
 * computed in SetUpReplay, serves both the comparison with the replay's header and the header of a
 * new recording. Failures in PrepareReplay come back as a sentence in `error`, while SetUpReplay
 * prints its own to stderr.
 */
#include "app/ReplaySetup.h"

#include <cstdio>
#include <cstdlib>

#include "app/BuildVersion.h"
#include "app/Platform.h"
#include "engine/core/Engine.h"
#include "engine/io/FileIO.h"
#include "engine/io/Prefs.h"
#include "tools/replay/ContentDigest.h"
#include "tools/replay/ReplayPlayer.h"
#include "tools/replay/ReplayRecorder.h"
#include "tools/replay/SessionReplays.h"
#include "tools/replay/StartFiles.h"

namespace app {

namespace replay = tools::replay;

namespace {

// Who plays the run, as a replay's header names it.
std::string Player(const Options& options, const Platform& platform) {
  // The first match wins, so a run with both a bot and autoplay set is named after the bot.
  if (!options.bot.empty()) return "the " + options.bot + " bot";
  if (options.autoplay) return "autoplay";
  if (!options.push.empty()) return "a push " + options.push;
  if (!options.gamepadPush.empty()) return "a controller pushed " + options.gamepadPush;
  return platform.windowed() ? "the window" : "no one";
}

}  // namespace

std::optional<replay::ReplayFile> PrepareReplay(Options& options, std::string& error) {
  const engine::fileio::ReadResult read =
      engine::fileio::ReadFile(options.replay, replay::kMaxReplayBytes, engine::fileio::Links::Follow);
  if (!read.ok()) {
    // Only the size limit needs a sentence of its own; other failures pass on the reader's text.
    // Shifting right by 20 turns bytes into whole MiB.
    error = read.status == engine::fileio::ReadStatus::TooLarge
                ? "the replay " + options.replay + " is larger than " + std::to_string(replay::kMaxReplayBytes >> 20) + " MiB"
                : read.error;
    return std::nullopt;
  }
  std::optional<replay::ReplayFile> file = replay::ReplayFile::Decode(read.text, error);
  if (!file) {
    // The right side is built before the assignment, so the reason Decode left in `error` survives
    // at the end of the new sentence.
    error = options.replay + " cannot be replayed: " + error;
    return std::nullopt;
  }
  // These stay changed even if a later step fails, so `options` no longer holds the caller's
  // values after an empty result.
  options.seed = file->header.seed;
  options.scene = file->header.scene;
  options.analytics = file->header.analytics;
  std::error_code ec;
  std::string dir = (std::filesystem::temp_directory_path(ec) / "roe-roller-replay-XXXXXX").string();
  // mkdtemp replaces the six X's inside `dir` itself, which is why it gets the string's own buffer
  // and why `dir` names the real directory afterwards. `ec` is tested first, so nothing is created
  // when the temporary path is unknown.
  if (ec || !mkdtemp(dir.data())) {
    error = "no temporary directory for the replay's saved progress could be made";
    return std::nullopt;
  }
  if (!replay::WriteStartFiles(dir, file->header.files, error)) {
    error = "the replay's saved progress could not be written to " + dir + ": " + error;
    return std::nullopt;
  }
  options.dataDir = dir;
  replay::InputReader frames(file->input, file->frames);
  replay::InputFrame first;
  // The first frame is read only for a window whose size was not given (width 0). Both sides must
  // lie within 100 to 8192: 1280 by 720 is taken over, while 1280 by 50 leaves both options as
  // they were.
  if (!options.headless && options.windowWidth == 0 && frames.Next(first) && first.screen.x >= 100 &&
      first.screen.x <= 8192 && first.screen.y >= 100 && first.screen.y <= 8192) {
    options.windowWidth = first.screen.x;
    options.windowHeight = first.screen.y;
  }
  return file;
}

std::string ReplayOrigin(const replay::ReplayHeader& header, const std::string& contentDigest) {
  const bool otherBuild = header.version != ProgramVersion() || header.commit != BuildCommit();
  const bool otherContent = header.content != contentDigest;
  if (!otherBuild && !otherContent) return {};
  std::string line = "this replay was recorded";
  if (otherBuild) line += " by roe-roller " + header.version + " (commit " + header.commit + ")";
  if (otherBuild && otherContent) line += " and";
  if (otherContent) line += " with other content (digest " + header.content + ", this content " + contentDigest + ")";
  // Only the build still needs its counterpart here, since the content part already names both
  // digests. With only the content changed, the text goes straight from the closing bracket to the
  // final warning.
  line += otherBuild ? "; this is roe-roller " + std::string(ProgramVersion()) + " (commit " + BuildCommit() + ")" : "";
  return line + ". It may not play as it was recorded.";
}

replay::ReplayHeader RecordingHeader(const Options& options, const std::string& contentDigest,
                                     const std::filesystem::path& dataDirectory, const std::string& player) {
  replay::ReplayHeader h;
  h.version = ProgramVersion();
  h.commit = BuildCommit();
  h.content = contentDigest;
  h.seed = options.seed;
  h.scene = options.scene;
  h.analytics = options.analytics;
  h.player = player;
  h.files = replay::ReadStartFiles(dataDirectory);
  return h;
}

bool SetUpReplay(engine::Engine& engine, const Options& options, const Platform& platform,
                 std::optional<tools::replay::ReplayFile>& file, std::unique_ptr<tools::replay::ReplayPlayer>& player,
                 std::unique_ptr<tools::replay::ReplayRecorder>& recorder) {
  const bool session = options.record.empty() && !file && platform.wallClock() && options.bot.empty() &&
                       options.scene.empty() && !options.autoplay;
  // Leaves before the content is digested, so a run that neither plays nor records does not pay
  // for it.
  if (!file && options.record.empty() && !session) return true;
  const std::string content = replay::ContentDigest(engine.contentDirectory());
  if (file) {
    if (std::string origin = ReplayOrigin(file->header, content); !origin.empty())
      std::fprintf(stderr, "roe-roller: %s\n", origin.c_str());
    engine.log().Info("Replaying " + options.replay + ", played by " + file->header.player + ": " +
                      std::to_string(file->frames) + " frames");
  }
  if (!options.record.empty() || session) {
    // The recording starts from the files on disk: a preference set before the first frame
    // (the level a bot's run or --level starts at) waits for the frame's end otherwise.
    engine.prefs().Flush();
    replay::ReplayHeader header =
        RecordingHeader(options, content, engine.dataDirectory(), file ? file->header.player : Player(options, platform));
    // Pruning to one fewer than the number kept leaves room for the recording about to be made.
    if (session) replay::PruneSessionReplays(engine.dataDirectory(), replay::kSessionsKept - 1);
    recorder = std::make_unique<replay::ReplayRecorder>(engine, std::move(header),
                                                        session ? replay::kSessionInputLimit : replay::kMaxReplayBytes / 2);
  }
  if (file) {
    // The choice depends on `recorder`, so the recorder has to be built before the player.
    const auto goOn = recorder ? replay::ReplayPlayer::OnDifference::GoOn : replay::ReplayPlayer::OnDifference::Stop;
    // After this move `file` still tests as present but its contents are gone, so its header and
    // frame count must be read before this point.
    player = std::make_unique<replay::ReplayPlayer>(engine, std::move(*file), goOn);
    if (!player->Start()) {
      std::fprintf(stderr, "roe-roller: the replay has no input to feed\n");
      return false;
    }
  }
  // The recording taps the input after the replay has written it, so a replay recorded
  // again keeps the same input.
  if (recorder && !recorder->Start()) {
    std::fprintf(stderr, "roe-roller: the run's input cannot be recorded\n");
    return false;
  }
  return true;
}

}  // namespace app
