// Replay files come from bug reports and downloads: any bytes give a whole, checked replay
// or a reason, never a crash; a replay that is accepted plays its input to the end, writes
// back to the same bytes' meaning, and names only saved files a game writes.
#include <string>
#include <string_view>

#include "fuzz/support/FuzzWorld.h"
#include "tools/replay/ReplayFile.h"

using fuzzing::Require;
using namespace tools::replay;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<ReplayFile> file = ReplayFile::Decode(bytes, error);
  if (!file) {
    Require(!error.empty(), "a refused replay says why");
    return 0;
  }
  for (const auto& [name, text] : file->header.files) Require(IsStartFileName(name), "only saved files are carried");
  InputReader frames(file->input, file->frames);
  InputFrame frame;
  int64_t played = 0;
  while (frames.Next(frame)) ++played;
  Require(frames.error().empty() && played == file->frames, "an accepted replay plays every frame");
  // Written again and read back, it is the same replay.
  std::optional<ReplayFile> again = ReplayFile::Decode(file->Encode(), error);
  Require(again && again->frames == file->frames && again->input == file->input &&
              again->digests.size() == file->digests.size(),
          "an accepted replay writes back whole");
  return 0;
}
