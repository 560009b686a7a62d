#pragma once
// A replay file: what a run needs to be played again and what it should reach.
//
//   "RRREPLAY", format number (varint)
//   header: length and JSON text: the build (version, commit), a digest of the content, the
//           seed, the scene, the analytics choice, who played, and the saved progress the
//           run started from (file name to text)
//   input:  the frame count, then the length and bytes of the frames' input (InputStream)
//   digests: their count, then one StateDigest per second of game time and one at the end
//
// Replay files come from elsewhere (a bug report, a download), so Decode bounds every count
// and size, checks every value and every saved file's name, and says what is wrong.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/replay/InputFrame.h"
#include "tools/replay/ReplayBytes.h"
#include "tools/replay/StateDigest.h"

namespace tools::replay {

constexpr size_t kMaxReplayBytes = size_t{16} << 20;
constexpr size_t kMaxHeaderBytes = size_t{4} << 20;
constexpr int64_t kMaxFrames = int64_t{1} << 28;  // over three months at 30 frames a second
constexpr size_t kMaxDigests = 1'000'000;
constexpr size_t kMaxStartFiles = 256;

struct ReplayHeader {
  std::string version;  // the program's version and commit that recorded it
  std::string commit;
  std::string content;  // ContentDigest of the content it played
  uint32_t seed = 5489u;
  std::string scene;             // empty: the game from its base scene
  std::string analytics = "off";
  std::string player;            // "the window", "autoplay", "the optimal bot", ...
  // The saved progress the run started from: "prefs.json" and "SO_Data/<name>.json".
  std::vector<std::pair<std::string, std::string>> files;
};

// The frames' input as a stream of changes: a frame that gives the same input as the one
// before (and no push of the stick) costs nothing.
class InputWriter {
 public:
  void Add(const InputFrame& frame);
  int64_t frames() const { return frames_; }
  size_t size() const { return out_.bytes().size(); }
  const std::string& bytes() const { return out_.bytes(); }

 private:
  ByteWriter out_;
  InputFrame previous_;
  int64_t frames_ = 0;
  int64_t lastChange_ = 0;
};

class InputReader {
 public:
  InputReader(std::string_view bytes, int64_t frames);
  // The next frame's input; false after the last frame or on a malformed stream (error()).
  bool Next(InputFrame& out);
  int64_t frame() const { return frame_; }
  const std::string& error() const { return error_; }

 private:
  bool ReadGap();
  bool Fail(std::string why);
  std::string_view bytes_;
  size_t at_ = 0;
  int64_t frames_;
  int64_t frame_ = 0;
  int64_t nextChange_ = -1;  // -1: no change left
  uint8_t flags_ = 0;        // what the next change changes
  InputFrame current_;
  engine::Vec2 lastPush_{};  // pushes are stored against the one before
  std::string error_;
};

struct ReplayFile {
  ReplayHeader header;
  int64_t frames = 0;
  std::string input;  // InputWriter's bytes
  std::vector<StateDigest> digests;

  std::string Encode() const;
  // None, with a sentence in `error`, when the bytes are not a whole, sound replay file.
  static std::optional<ReplayFile> Decode(std::string_view bytes, std::string& error);
};

// True for the saved files a replay may carry: "prefs.json" and "SO_Data/<plain name>.json".
bool IsStartFileName(const std::string& name);

}  // namespace tools::replay
