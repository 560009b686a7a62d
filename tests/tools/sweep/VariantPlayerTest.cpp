// Playing variants through an executor, with a stand-in executor that "plays" a run by
// writing the record the variant's content implies: runs recorded already are kept, failed
// runs are played again only as often as allowed, a work folder serves one sweep only, and
// the target search halves its way to the value that puts the median in the band.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>

#include "engine/io/FileIO.h"
#include "tools/sweep/TargetSearch.h"
#include "tools/sweep/VariantPlayer.h"

namespace {

namespace fs = std::filesystem;
using tools::sweep::Json;
using tools::sweep::RunTask;

// Completes every run at the plot's price in seconds × 6, read from the variant's content
// (price 100: a 10-minute level), and fails each run whose id is in `failures` that many
// times first.
class StandInExecutor final : public tools::sweep::Executor {
 public:
  bool Play(const fs::path&, const fs::path&, const std::vector<RunTask>& tasks, const volatile std::sig_atomic_t*,
            std::string&) override {
    ++batches;
    for (const RunTask& t : tasks) {
      played.push_back(t.id);
      if (failures[t.id] > 0) {
        --failures[t.id];
        continue;
      }
      const Json land = Json::parse(*engine::fileio::ReadText(t.content / "assets/LandBrain/Level2Land1.json"));
      const double end = land["currency"]["count"].get<double>() * 6 + t.seed;
      const Json record{{"level", t.level},  {"bot", t.bot},  {"seed", t.seed},  {"end", end},
                        {"completed", true}, {"plots", 1},
                        {"events", {{{"t", end}, {"event", "plot"}}, {{"t", end}, {"event", "complete"}}}},
                        {"samples", {{"every", 5}, {"gold", Json::array()}, {"roe", Json::array()}}},
                        {"time", Json::object()}, {"waits", Json::array()}, {"upgrades", Json::object()}};
      fs::create_directories(t.record.parent_path());
      EXPECT_TRUE(engine::fileio::WriteTextAtomic(t.record, record.dump()));
    }
    return true;
  }
  int batches = 0;
  std::vector<std::string> played;
  std::map<std::string, int> failures;
};

class VariantPlayerTest : public ::testing::Test {
 protected:
  VariantPlayerTest() {
    std::string pattern = (fs::temp_directory_path() / "sweep-player-XXXXXX").string();
    root = mkdtemp(pattern.data());
    fs::create_directories(root / "content/assets/LandBrain");
    EXPECT_TRUE(engine::fileio::WriteTextAtomic(root / "content/assets/LandBrain/Level2Land1.json",
                                                R"({"currency": {"count": 100, "type": 0}})"));
  }
  ~VariantPlayerTest() override { fs::remove_all(root); }

  tools::sweep::SweepPlan Plan(const std::string& values, int retries = 2) {
    std::string error;
    tools::sweep::SweepPlan plan;
    plan.definition = *tools::sweep::ParseDefinition(
        R"({"parameters": [{"assets": "Level2Land1", "field": "currency.count", "scale": )" + values + "}], \"seeds\": 2}",
        "sweep.json", error);
    plan.levels = {2};
    plan.bots = {"average", "optimal"};
    plan.content = root / "content";
    plan.targets = *tools::sweep::ResolveTargets(plan.definition, plan.content, error);
    plan.work = root / "work";
    plan.retries = retries;
    return plan;
  }

  fs::path root;
  StandInExecutor executor;
  std::vector<std::string> errors;
};

TEST_F(VariantPlayerTest, ASweepRunAgainPlaysOnlyWhatIsMissing) {
  const auto plan = Plan("[1.0, 2.0]");
  const auto grid = tools::sweep::Grid(plan.definition);
  {
    tools::sweep::VariantPlayer player(plan, executor, nullptr);
    const auto records = player.Play(grid, errors);
    ASSERT_TRUE(records) << ::testing::PrintToString(errors);
    EXPECT_EQ(executor.played.size(), 8u);  // 2 variants × 1 level × 2 bots × 2 seeds
    EXPECT_EQ(records->at("v1").at("level2-optimal-2")["end"], 1202.0);
  }
  // One record lost, one of a run cut short (neither complete nor at its minutes), one of
  // another run: only those are played again.
  fs::remove(plan.work / "records/v0/level2-average-1.json");
  ASSERT_TRUE(engine::fileio::WriteTextAtomic(plan.work / "records/v0/level2-average-2.json",
                                              R"({"level": 2, "bot": "average", "seed": 2, "completed": false, "end": 95.5})"));
  ASSERT_TRUE(engine::fileio::WriteTextAtomic(plan.work / "records/v1/level2-optimal-2.json", R"({"level": 3})"));
  executor.played.clear();
  tools::sweep::VariantPlayer again(plan, executor, nullptr);
  ASSERT_TRUE(again.Play(grid, errors)) << ::testing::PrintToString(errors);
  EXPECT_EQ(executor.played,
            (std::vector<std::string>{"v0/level2-average-1", "v0/level2-average-2", "v1/level2-optimal-2"}));
}

TEST_F(VariantPlayerTest, FailedRunsArePlayedAgainAsOftenAsAllowed) {
  const auto plan = Plan("[1.0]", 2);
  tools::sweep::VariantPlayer player(plan, executor, nullptr);
  executor.failures["v0/level2-average-2"] = 2;  // succeeds on the last retry
  EXPECT_TRUE(player.Play(tools::sweep::Grid(plan.definition), errors)) << ::testing::PrintToString(errors);
  EXPECT_EQ(executor.batches, 3);

  const auto stricter = Plan("[2.0]", 1);
  tools::sweep::VariantPlayer gives_up(stricter, executor, nullptr);
  executor.failures["v0/level2-optimal-1"] = 5;
  executor.batches = 0;
  fs::remove_all(stricter.work);
  EXPECT_FALSE(gives_up.Play(tools::sweep::Grid(stricter.definition), errors));
  EXPECT_EQ(executor.batches, 2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("the run v0/level2-optimal-1 failed 2 times"), std::string::npos) << errors[0];
}

TEST_F(VariantPlayerTest, AWorkFolderHoldsTheRunsOfOneSweep) {
  std::string error;
  const Json state{{"content", "abc"}, {"seeds", 2}};
  EXPECT_TRUE(tools::sweep::ClaimWorkFolder(root / "work", state, error)) << error;
  EXPECT_TRUE(tools::sweep::ClaimWorkFolder(root / "work", state, error)) << error;
  EXPECT_FALSE(tools::sweep::ClaimWorkFolder(root / "work", Json{{"content", "abd"}, {"seeds", 2}}, error));
  EXPECT_NE(error.find("holds the runs of another sweep"), std::string::npos) << error;
}

TEST_F(VariantPlayerTest, TheTargetSearchHalvesItsWayIntoTheBand) {
  // The median of two seeds is 600 × factor + 1.5 s; the band 14:00–14:30 needs 1.4–1.45.
  const auto plan = Plan("[0.5, 3.0]");
  tools::sweep::VariantPlayer player(plan, executor, nullptr);
  const auto found = tools::sweep::SearchTarget(plan, {"average", 14, 14.5}, 8, player, errors);
  ASSERT_TRUE(found) << ::testing::PrintToString(errors);
  const Json& t = found->target;
  ASSERT_TRUE(t["found"].get<bool>()) << t.dump();
  EXPECT_GE(t["value"].get<double>(), 1.4);
  EXPECT_LE(t["value"].get<double>(), 1.45);
  std::vector<double> tried;
  for (const Json& s : t["steps"]) tried.push_back(s["value"].get<double>());
  EXPECT_EQ(tried, (std::vector<double>{0.5, 3.0, 1.75, 1.125, 1.4375}));
  EXPECT_EQ(found->variants.size(), tried.size());
  EXPECT_EQ(found->variants[0]["id"], "t0.5");  // in the order of their values

  // A band no value in the range reaches is reported, not guessed at.
  const auto missed = tools::sweep::SearchTarget(plan, {"average", 60, 70}, 8, player, errors);
  ASSERT_TRUE(missed);
  EXPECT_FALSE(missed->target["found"].get<bool>());
  EXPECT_NE(missed->target["text"].get<std::string>().find("No value from 0.5 to 3"), std::string::npos);
}

}  // namespace
