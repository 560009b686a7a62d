// A whole level from the shipped files, headless and with a fixed seed: the scripted player
// presses through the main screen, plays until every plot of Level 1 is bought, taps the
// complete screen's button and goes on in Level 2. The summary says when each milestone
// happened.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

struct RunResult {
  int code = -1;
  std::string summary, errors;
};

RunResult Autoplay(const testing_support::TempDir& dir, const std::string& arguments) {
  const fs::path out = dir.path() / "summary.txt", err = dir.path() / "stderr.txt";
  const std::string command = Quoted(kProgram) + " --headless --autoplay " + arguments + " --data-dir " +
                              Quoted(dir.path() / "data") + " > " + Quoted(out) + " 2> " + Quoted(err);
  RunResult run;
  run.code = ExitCode(command);
  run.summary = Text(out);
  run.errors = Text(err);
  return run;
}

// Seconds of every "at N s" on the lines that start with `label`, in order.
std::vector<double> Times(const std::string& summary, const std::string& label) {
  std::vector<double> out;
  const std::regex line("\\n  " + label + " [^\\n]*");
  const std::regex at("at ([0-9]+\\.[0-9]) s");
  for (auto l = std::sregex_iterator(summary.begin(), summary.end(), line); l != std::sregex_iterator(); ++l) {
    const std::string text = l->str();
    for (auto a = std::sregex_iterator(text.begin(), text.end(), at); a != std::sregex_iterator(); ++a)
      out.push_back(std::stod((*a)[1].str()));
  }
  return out;
}

TEST(LevelFlowRun, AutoplayCompletesLevelOneAndGoesOnToLevelTwo) {
  testing_support::TempDir dir;
  const RunResult run = Autoplay(dir, "--seed 7 --minutes 14");
  ASSERT_EQ(run.code, 0) << run.errors;
  SCOPED_TRACE(run.summary);

  EXPECT_NE(run.summary.find("\n  level      2\n"), std::string::npos) << "the run ends in Level 2";
  const std::vector<double> complete = Times(run.summary, "complete   level 1");
  ASSERT_EQ(complete.size(), 1u) << "Level 1 is completed once";

  // Every plot of Level 1 (as many as its minute lines count) was bought before the level
  // counted as complete.
  const std::regex plotCount("of ([0-9]+) plots bought, level 1 *\\n");
  std::smatch count;
  ASSERT_TRUE(std::regex_search(run.errors, count, plotCount)) << run.errors;
  const std::vector<double> plots = Times(run.summary, "plot       level 1");
  EXPECT_EQ(plots.size(), std::stoul(count[1].str()));
  for (double t : plots) EXPECT_LE(t, complete[0]);

  // First roe, first sale, first upgrade: all happened, in that order, before completion.
  const std::vector<double> firsts = Times(run.summary, "milestone");
  ASSERT_EQ(firsts.size(), 3u);
  EXPECT_LE(firsts[0], firsts[1]);
  EXPECT_LE(firsts[1], firsts[2]);
  EXPECT_LT(firsts[2], complete[0]);

  // One progress line for each simulated minute, the last one in Level 2.
  const std::regex minute("minute +([0-9]+): [^\\n]*level ([0-9]+)");
  int lines = 0;
  std::string lastLevel;
  for (auto m = std::sregex_iterator(run.errors.begin(), run.errors.end(), minute); m != std::sregex_iterator(); ++m) {
    EXPECT_EQ(std::stoi((*m)[1].str()), ++lines);
    lastLevel = (*m)[2].str();
  }
  EXPECT_EQ(lines, 14) << run.errors;
  EXPECT_EQ(lastLevel, "2");
}

// Both ends of a run are whole counts above zero that fit; only one of them is given.
TEST(LevelFlowRun, BadRunLengthsAreRefusedAsABadCommandLine) {
  testing_support::TempDir dir;
  for (const char* bad : {"--frames 0", "--frames 99999999999999999999", "--minutes 0", "--minutes -3",
                          "--minutes 1.5", "--minutes 99999999999999999999", "--minutes 100000000",
                          "--minutes 1 --frames 10"}) {
    SCOPED_TRACE(bad);
    const RunResult run = Autoplay(dir, std::string("--quiet ") + bad);
    EXPECT_EQ(run.code, 2);
    EXPECT_FALSE(run.errors.empty());
    EXPECT_EQ(run.summary, "");
  }
}

}  // namespace
