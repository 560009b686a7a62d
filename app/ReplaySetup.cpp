#include "app/ReplaySetup.h"

#include <cstdlib>

#include "app/BuildVersion.h"
#include "engine/io/FileIO.h"
#include "tools/replay/StartFiles.h"

namespace app {

namespace replay = tools::replay;

std::optional<replay::ReplayFile> PrepareReplay(Options& options, std::string& error) {
  const engine::fileio::ReadResult read =
      engine::fileio::ReadFile(options.replay, replay::kMaxReplayBytes, engine::fileio::Links::Follow);
  if (!read.ok()) {
    error = read.status == engine::fileio::ReadStatus::TooLarge
                ? "the replay " + options.replay + " is larger than " + std::to_string(replay::kMaxReplayBytes >> 20) + " MiB"
                : read.error;
    return std::nullopt;
  }
  std::optional<replay::ReplayFile> file = replay::ReplayFile::Decode(read.text, error);
  if (!file) {
    error = options.replay + " cannot be replayed: " + error;
    return std::nullopt;
  }
  options.seed = file->header.seed;
  options.scene = file->header.scene;
  options.analytics = file->header.analytics;
  std::error_code ec;
  std::string dir = (std::filesystem::temp_directory_path(ec) / "roe-roller-replay-XXXXXX").string();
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

}  // namespace app
