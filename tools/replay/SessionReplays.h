#pragma once
// The window's own recordings: every session a player plays in the window is recorded into
// "replays/" in the data directory as "session-<UTC time>.rrr", so that a bug report can
// carry the session it happened in. The newest few are kept; older ones are removed when a
// new session starts.
#include <chrono>
#include <filesystem>
#include <string>

namespace tools::replay {

constexpr const char* kSessionFolder = "replays";
constexpr int kSessionsKept = 5;
// The input of one session is recorded up to this size (many hours of play).
constexpr size_t kSessionInputLimit = size_t{4} << 20;

// "replays/session-20270105-043012.rrr" for `now` (the folder inside the data directory).
std::filesystem::path SessionReplayName(std::chrono::system_clock::time_point now);

// Removes the oldest session files in the data directory's folder until `keep` are left;
// the folder is opened without following links. Returns how many were removed.
int PruneSessionReplays(const std::filesystem::path& dataDirectory, int keep);

}  // namespace tools::replay
