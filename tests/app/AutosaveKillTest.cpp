// The real program killed outright (SIGKILL) in the middle of a long headless run: the saves
// it made during play leave whole files whose progress is at most 30 s of game time old.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ProgramRun.h"
#include "engine/data/Json.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

// The game times of every match of `pattern` (its first group, in seconds) in `text`.
std::vector<double> Times(const std::string& text, const std::regex& pattern) {
  std::vector<double> out;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    out.push_back(std::stod((*it)[1]));
  return out;
}

TEST(AutosaveKill, AKilledRunLeavesProgressAtMostThirtySecondsOfGameTimeOld) {
  testing_support::TempDir dir;
  fs::path data = dir.path() / "data";
  int logFd = -1;
  pid_t child = Spawn({"--headless", "--autoplay", "--seed", "7", "--frames", "216000", "--analytics", "off",
                       "--data-dir", data.string()},
                      logFd);
  ASSERT_GT(child, 0);

  // Kill as soon as the run reports more than four minutes of game time.
  const std::regex progress(R"(\((\d+) s of game time\))");
  const std::regex saved(R"(Progress saved at ([0-9.]+) s of game time)");
  std::string text;
  double reached = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(200);
  while (reached < 240 && std::chrono::steady_clock::now() < deadline) {
    pollfd p{logFd, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) continue;
    char buffer[4096];
    ssize_t n = read(logFd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<size_t>(n));
    std::vector<double> shown = Times(text, progress);
    if (!shown.empty()) reached = shown.back();
  }
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  char buffer[4096];
  for (ssize_t n; (n = read(logFd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(logFd);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed:\n" << text;
  ASSERT_GE(reached, 240) << text;

  // Saves came every 30 s of game time or sooner, up to the last moment reported.
  std::vector<double> saves = Times(text, saved);
  ASSERT_GE(saves.size(), 8u) << text;
  for (size_t i = 1; i < saves.size(); ++i) EXPECT_LE(saves[i] - saves[i - 1], 31.0) << "save " << i;
  EXPECT_LE(reached - saves.back(), 31.0);

  // The balances on disk are whole and show the progress made.
  engine::Json wallet;
  std::string error;
  ASSERT_TRUE(engine::json::Parse(Text(data / "SO_Data" / "CurrencyData.json"), wallet, error)) << error;
  int64_t earned = 0;
  for (auto& c : wallet["Currencies"]) earned += c["count"].get<int64_t>();
  EXPECT_GT(earned, 0);
}

}  // namespace
