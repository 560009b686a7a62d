// The whole economy from the shipped files, headless: the scripted player rolls fish, sells
// the roe, buys upgrades and plots and claims the idle fisherman's catch, all by walking and
// tapping; a second run over the same data directory starts from what the first one bought.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "EngineFixture.h"
#include "ProgramRun.h"

namespace fs = std::filesystem;

namespace {

using namespace program_test;

std::string Autoplay(const fs::path& data, int frames) {
  const fs::path out = data.parent_path() / "summary.txt";
  const std::string command = Quoted(kProgram) + " --headless --autoplay --quiet --frames " + std::to_string(frames) +
                              " --data-dir " + Quoted(data) + " > " + Quoted(out) + " 2> /dev/null";
  EXPECT_EQ(ExitCode(command), 0) << command;
  return Text(out);
}

// The numbers of the summary line that starts with `label`.
std::vector<long> Numbers(const std::string& summary, const std::string& label) {
  std::smatch line;
  std::vector<long> out;
  if (!std::regex_search(summary, line, std::regex("\\n  " + label + " +([^\\n]*)"))) return out;
  const std::string rest = line[1].str();
  static const std::regex number("[0-9][0-9,]*");
  for (auto it = std::sregex_iterator(rest.begin(), rest.end(), number); it != std::sregex_iterator(); ++it) {
    std::string digits;
    for (char c : it->str())
      if (c != ',') digits += c;
    out.push_back(std::stol(digits));
  }
  return out;
}

TEST(EconomyRun, TheScriptedPlayerSellsBuysAndClaimsAndTheNextRunKeepsWhatHeBought) {
  testing_support::TempDir dir;
  const std::string first = Autoplay(dir.path() / "data", 3000);  // 100 s of play
  SCOPED_TRACE(first);
  const std::vector<long> sold = Numbers(first, "roe sold");
  ASSERT_EQ(sold.size(), 6u);  // four kinds, then the "0 to 3" of the line
  EXPECT_GT(sold[0] + sold[1] + sold[2] + sold[3], 0);
  const std::vector<long> earned = Numbers(first, "earned");
  ASSERT_EQ(earned.size(), 2u);
  EXPECT_GT(earned[0], 0);
  EXPECT_GT(earned[1], 0);
  const std::vector<long> firsts = Numbers(first, "first");  // seconds, with their tenths
  ASSERT_EQ(firsts.size(), 4u);
  EXPECT_LT(firsts[0], 60) << "the first sale comes within a minute";
  EXPECT_LT(firsts[2], 120) << "the first purchase within two";
  const std::vector<long> upgrades = Numbers(first, "upgrades");
  ASSERT_EQ(upgrades.size(), 3u);
  EXPECT_GE(upgrades[0] + upgrades[1], 1);
  const std::vector<long> land = Numbers(first, "land");
  ASSERT_EQ(land.size(), 2u);
  EXPECT_GE(land[0], 2);
  EXPECT_EQ(land[1], 6);
  EXPECT_GE(Numbers(first, "claims").at(0), 1);

  const std::string second = Autoplay(dir.path() / "data", 30);
  SCOPED_TRACE(second);
  EXPECT_EQ(Numbers(second, "land").at(0), land[0]) << "bought plots reopen after a restart";
  EXPECT_EQ(Numbers(second, "upgrades"), upgrades);
}

// Each bot taps the tool shop's buttons as a player does: on every shipped level the optimal
// bot buys its first upgrade within two minutes, wherever the counter lets him stand on
// the shop's pad.
TEST(EconomyRun, TheOptimalBotBuysAnUpgradeOnEveryLevel) {
  for (int level : {0, 1, 2, 3}) {
    testing_support::TempDir dir;
    const fs::path out = dir.path() / "summary.txt";
    const std::string command = Quoted(kProgram) + " --level " + std::to_string(level) +
                                " --bot optimal --seed 1 --headless --minutes 2 > " + Quoted(out) + " 2> /dev/null";
    ASSERT_EQ(ExitCode(command), 0) << command;
    const std::string summary = Text(out);
    SCOPED_TRACE("level " + std::to_string(level) + "\n" + summary);
    const std::vector<long> upgrades = Numbers(summary, "upgrades");
    ASSERT_EQ(upgrades.size(), 3u);
    EXPECT_GE(upgrades[0] + upgrades[1], 1);
  }
}

}  // namespace
