#pragma once
// One line of JSON per call that a local analytics adapter stands in for, so a designer can
// read what the real service would have received. Every line has the same keys, in this
// order: "service", "call", "status", "progression", "event", "level", "timeMs" (unscaled
// game time since the start of the run) and "run" (the run's id), null where a key does not
// apply; some calls add keys of their own after them. A file that cannot be written is
// reported once and the game carries on.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/io/AppendFile.h"
#include "engine/data/Json.h"

namespace engine {
class Engine;
}

namespace QuendoLibrary {

// What every line is stamped with besides the call itself.
struct AnalyticsRun {
  engine::Engine* engine = nullptr;  // for the time and the log
  std::string runId;
  std::function<int()> level;  // the level being played
};

class AnalyticsRecordFile {
 public:
  AnalyticsRecordFile(std::filesystem::path path, std::string service, AnalyticsRun run);

  // `fields` may hold "status", "progression" and "event", and any further keys.
  void Write(const std::string& call, const engine::Json& fields = engine::Json::object());
  const std::filesystem::path& path() const { return file_.path(); }

 private:
  // A record file stops growing at 1 MiB: it is rotated, and the three before it are kept.
  static constexpr engine::AppendFile::Rotation kRotation{uint64_t{1} << 20, 3};
  engine::AppendFile file_;
  std::string service_;
  AnalyticsRun run_;
  bool warned_ = false;
};

}  // namespace QuendoLibrary
