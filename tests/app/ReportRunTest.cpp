// The balance report from the command line: bad arguments are refused before anything is
// played or written, the same content gives the same report.json whatever the number of
// workers, a changed price shows up as drifted figures against a baseline, and a bad bots
// file is a clear error.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "ReportRun.h"

namespace fs = std::filesystem;

namespace {

using namespace report_test;

// Small and quick, but long enough for the first plots of Level 1.
constexpr const char* kSmall = "--levels 1 --bots average,optimal --seeds 2 --minutes 2";

TEST(ReportRun, BadArgumentsAreRefusedWithNothingWritten) {
  testing_support::TempDir dir;
  const fs::path file = dir.path() / "a-file";
  std::ofstream(file) << "not a directory";
  const struct {
    std::string arguments, named;
  } cases[] = {
      {"--bots lazy,clever", "clever"},
      {"--levels 2-1", "2-1"},
      {"--levels 4", "\"4\""},
      {"--levels one", "one"},
      {"--seeds 0", "--seeds"},
      {"--minutes 0", "--minutes"},
      {"--jobs 0", "--jobs"},
      {"--tolerance 0.2", "--check"},
      {"--check " + Quoted(dir.path() / "no-baseline.json"), "no-baseline.json"},
      {"--out " + Quoted(file / "report"), "a-file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const fs::path out = dir.path() / "out";
    const Result r = Report(dir, c.arguments + (c.arguments.find("--out") == std::string::npos ? " --out " + Quoted(out) : ""));
    EXPECT_EQ(r.code, 2) << r.errors;
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(out));
  }
}

TEST(ReportRun, TheNumberOfWorkersDoesNotChangeTheReport) {
  testing_support::TempDir dir;
  const std::string arguments = "--levels 1 --bots lazy,average,optimal --seeds 2 --minutes 3";
  const Result one = Report(dir, arguments + " --jobs 1 --out " + Quoted(dir.path() / "one"));
  ASSERT_EQ(one.code, 0) << one.errors;
  const Result many = Report(dir, arguments + " --jobs 5 --out " + Quoted(dir.path() / "many"));
  ASSERT_EQ(many.code, 0) << many.errors;
  const std::string a = program_test::Text(dir.path() / "one/report.json");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == program_test::Text(dir.path() / "many/report.json")) << "report.json differs between --jobs 1 and 5";

  // Every run is there, each bot with its aggregate, and the runs played the game.
  const nlohmann::json report = ReadJson(dir.path() / "one/report.json");
  ASSERT_EQ(report["runs"].size(), 6u);
  ASSERT_EQ(report["levels"][0]["bots"].size(), 3u);
  for (const auto& run : report["runs"]) {
    EXPECT_EQ(run["level"], 1);
    EXPECT_FALSE(run["events"].empty()) << run["bot"] << " seed " << run["seed"] << " did nothing";
    EXPECT_EQ(run["samples"]["gold"].size(), 3u * 60 / 5 + 1) << "a sample every 5 s of the 3 minutes";
  }
  // The bots play as their kinds say: the lazy one stands idle the most, the optimal one
  // hardly ever.
  std::map<std::string, double> idle;
  for (const auto& b : report["levels"][0]["bots"]) idle[b["bot"]] = b["aggregate"]["time"]["idle"].get<double>();
  EXPECT_GT(idle["lazy"], idle["average"]);
  EXPECT_GT(idle["average"], idle["optimal"]);
  EXPECT_LT(idle["optimal"], 1.0);

  // Temporary data directories of the runs are gone.
  EXPECT_TRUE(fs::is_empty(RunsTemp(dir) / ("roe-roller-report-" + std::to_string(getuid()))));
}

TEST(ReportRun, ADearerPlotDriftsFromTheBaseline) {
  testing_support::TempDir dir;
  const fs::path baseline = dir.path() / "baseline.json";
  const Result written = Report(dir, std::string(kSmall) + " --out " + Quoted(dir.path() / "a") + " --write-baseline " + Quoted(baseline));
  ASSERT_EQ(written.code, 0) << written.errors;

  const Result same = Report(dir, std::string(kSmall) + " --out " + Quoted(dir.path() / "b") + " --check " + Quoted(baseline));
  EXPECT_EQ(same.code, 0) << same.errors;

  // The two plots on sale at the start of Level 1 four times as dear, so whichever a bot
  // buys first comes later.
  const fs::path content = dir.path() / "content";
  CopyContent(content);
  for (const char* name : {"Level1Land1.json", "Level1Land2.json"}) {
    const fs::path plot = content / "assets/LandBrain" / name;
    nlohmann::json land = ReadJson(plot);
    land["currency"]["count"] = land["currency"]["count"].get<int>() * 4;
    std::ofstream(plot) << land.dump(2);
  }
  const Result drifted = Report(dir, std::string(kSmall) + " --content " + Quoted(content) + " --out " +
                                         Quoted(dir.path() / "c") + " --check " + Quoted(baseline));
  EXPECT_EQ(drifted.code, 1) << drifted.errors;
  EXPECT_NE(drifted.errors.find("level 1 optimal plot 1 P50: baseline "), std::string::npos) << drifted.errors;
  EXPECT_NE(drifted.errors.find("level 1 average plot 1 P50: baseline "), std::string::npos) << drifted.errors;

  // A baseline made with other settings is not compared at all.
  const Result other = Report(dir, "--levels 1 --bots optimal --seeds 1 --minutes 1 --out " + Quoted(dir.path() / "d") +
                                       " --check " + Quoted(baseline));
  EXPECT_EQ(other.code, 2);
  EXPECT_NE(other.errors.find("was written with"), std::string::npos) << other.errors;
}

TEST(ReportRun, AnInterruptedReportWritesNothingAndLeavesNoRunsBehind) {
  testing_support::TempDir dir;
  fs::create_directories(RunsTemp(dir));
  // Far more play than the test waits for; SIGTERM arrives once the runs' folder exists.
  const std::string runs = Quoted(RunsTemp(dir));
  const std::string command = "TMPDIR=" + runs + " " + Quoted(program_test::kProgram) + " report --seeds 200 --jobs 2 --out " +
                              Quoted(dir.path() / "out") + " 2> " + Quoted(dir.path() / "err") +
                              " > /dev/null & pid=$!; until [ -n \"$(ls -A " + runs +
                              ")\" ] || ! kill -0 $pid 2>/dev/null; do sleep 0.05; done; sleep 0.5; kill -TERM $pid; wait $pid";
  EXPECT_EQ(program_test::ExitCode(command), 1);
  EXPECT_NE(program_test::Text(dir.path() / "err").find("interrupted"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
  const fs::path shared = RunsTemp(dir) / ("roe-roller-report-" + std::to_string(getuid()));
  EXPECT_TRUE(fs::is_empty(shared));

  // Killed outright it cannot clear its runs; the next report does, and keeps its own tidy.
  const std::string killed = "TMPDIR=" + runs + " " + Quoted(program_test::kProgram) + " report --seeds 200 --jobs 2 --out " +
                             Quoted(dir.path() / "out") + " 2> /dev/null > /dev/null & pid=$!; until [ -n \"$(ls -A " +
                             Quoted(shared) + ")\" ] || ! kill -0 $pid 2>/dev/null; do sleep 0.05; done; sleep 0.5; " +
                             "kill -KILL $pid; wait $pid";
  program_test::ExitCode(killed);
  ASSERT_FALSE(fs::is_empty(shared)) << "a killed report leaves its runs";
  const std::string next = "TMPDIR=" + runs + " " + Quoted(program_test::kProgram) + " report " + kSmall + " --out " +
                           Quoted(dir.path() / "next") + " > /dev/null 2>&1";
  EXPECT_EQ(program_test::ExitCode(next), 0);
  EXPECT_TRUE(fs::is_empty(shared));
}

TEST(ReportRun, ABadBotsFileIsAnErrorNamingTheField) {
  testing_support::TempDir dir;
  const fs::path content = dir.path() / "content";
  CopyContent(content);
  std::ofstream(content / "bots.json") << R"({"optimal": {"sellAt": 0.9},
    "average": {"sellAt": 0.8, "hesitateChance": 0.1, "hesitateSeconds": [3, 1], "wanderChance": 0,
                "wanderSeconds": [1, 2], "poorerChoice": 0.2},
    "lazy": {"pauseChance": 0.1, "pauseSeconds": [1, 2]}})";
  const Result r = Report(dir, "--levels 1 --bots optimal --seeds 1 --minutes 1 --content " + Quoted(content) +
                                   " --out " + Quoted(dir.path() / "out"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.errors.find("bots.json: average.hesitateSeconds:"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(dir.path() / "out"));

  // A number too large for a double is an error too, not an end by an uncaught exception.
  std::ofstream(content / "bots.json") << R"({"optimal": {"sellAt": 1e999}})";
  const Result huge = Report(dir, "--levels 1 --bots optimal --seeds 1 --minutes 1 --content " + Quoted(content) +
                                      " --out " + Quoted(dir.path() / "out"));
  EXPECT_EQ(huge.code, 1);
  EXPECT_NE(huge.errors.find("bots.json: not valid JSON"), std::string::npos) << huge.errors;
}

}  // namespace
