// `roe-roller sweep` from the command line: a variant's value reaches its runs through the
// content they load (and never changes data/), the number of workers does not change the
// result, a sweep run again plays nothing it has recorded, and a sweep file that does not
// fit the content is refused before anything is played or written.
#include <gtest/gtest.h>

#include <fstream>

#include "ReportRun.h"

namespace fs = std::filesystem;

namespace {

using namespace report_test;

Result Sweep(const testing_support::TempDir& dir, const std::string& arguments) {
  const fs::path out = dir.path() / "stdout.txt", err = dir.path() / "stderr.txt";
  fs::create_directories(RunsTemp(dir));
  Result r;
  r.code = program_test::ExitCode("TMPDIR=" + Quoted(RunsTemp(dir)) + " " + Quoted(program_test::kProgram) + " sweep " +
                                  arguments + " > " + Quoted(out) + " 2> " + Quoted(err));
  r.out = program_test::Text(out);
  r.errors = program_test::Text(err);
  return r;
}

fs::path WriteSweep(const testing_support::TempDir& dir, const std::string& parameters) {
  const fs::path file = dir.path() / "sweep.json";
  std::ofstream(file) << R"({"levels": "1", "bots": "optimal", "seeds": 2, "minutes": 2, "parameters": )" << parameters
                      << "}";
  return file;
}

// The price the run paid for the plot named `plot`, or 0 when it did not buy it.
int PricePaid(const fs::path& record, const std::string& plot) {
  const nlohmann::json run = ReadJson(record);
  EXPECT_TRUE(run.is_object()) << record << ": " << program_test::Text(record).substr(0, 200);
  for (const auto& e : run["events"])
    if (e["event"] == "plot" && e["plot"] == plot) return e["price"].get<int>();
  return 0;
}

TEST(SweepRun, AVariantsValueReachesItsRuns) {
  testing_support::TempDir dir;
  const std::string shipped = program_test::Text(RR_SOURCE_DIR "/data/assets/LandBrain/Level1Land1.json");
  // The first plot at its price, and at a price no one can pay within two minutes.
  const fs::path file = WriteSweep(dir, R"([{"name": "first plot", "assets": "Level1Land1", "field": "currency.count",
                                             "scale": [1, 1000]}])");
  const Result one = Sweep(dir, Quoted(file) + " --jobs 1 --out " + Quoted(dir.path() / "one"));
  ASSERT_EQ(one.code, 0) << one.errors;
  const nlohmann::json sweep = ReadJson(dir.path() / "one/sweep.json");
  ASSERT_EQ(sweep["variants"].size(), 2u) << sweep.dump();
  const fs::path records = dir.path() / "one/work/records";
  EXPECT_EQ(PricePaid(records / "v0/level1-optimal-1.json", "Plot 1"), 40);
  EXPECT_EQ(PricePaid(records / "v1/level1-optimal-1.json", "Plot 1"), 0);
  EXPECT_EQ(PricePaid(records / "v1/level1-optimal-1.json", "Plot 2"), 60);  // the rest is as shipped
  EXPECT_EQ(program_test::Text(RR_SOURCE_DIR "/data/assets/LandBrain/Level1Land1.json"), shipped);
  EXPECT_NE(one.out.find("first plot ×1000"), std::string::npos) << one.out;
  EXPECT_NE(program_test::Text(dir.path() / "one/index.html").find("Balance sweep"), std::string::npos);

  const Result many = Sweep(dir, Quoted(file) + " --jobs 4 --out " + Quoted(dir.path() / "many"));
  ASSERT_EQ(many.code, 0) << many.errors;
  EXPECT_TRUE(program_test::Text(dir.path() / "one/sweep.json") == program_test::Text(dir.path() / "many/sweep.json"))
      << "sweep.json differs between --jobs 1 and 4";

  // Run again: every run is recorded already, and the result is the same.
  fs::remove(dir.path() / "one/sweep.json");
  const Result again = Sweep(dir, Quoted(file) + " --out " + Quoted(dir.path() / "one"));
  ASSERT_EQ(again.code, 0) << again.errors;
  EXPECT_NE(again.errors.find("4 of 4 runs are recorded"), std::string::npos) << again.errors;
  EXPECT_TRUE(program_test::Text(dir.path() / "one/sweep.json") == program_test::Text(dir.path() / "many/sweep.json"));
}

TEST(SweepRun, ASweepThatDoesNotFitIsRefusedWithNothingWritten) {
  testing_support::TempDir dir;
  const struct {
    std::string parameters, arguments, named;
  } cases[] = {
      {R"([{"assets": "Level1Land*", "field": "currency.cost", "scale": [1]}])", "", "has no field \"cost\" in \"currency\""},
      {R"([{"assets": "Level7Land*", "field": "currency.count", "scale": [1]}])", "", "\"Level7Land*\" names no data asset"},
      {R"([{"assets": "Level1Land1", "field": "currency.count", "scale": [1]}, {"assets": "Level1Land2", "field": "currency.count", "scale": [1]}])",
       "--target average=10-12", "--target searches one parameter"},
      {R"([{"assets": "Level1Land1", "field": "currency.count", "scale": [1]}])", "--target quick=1-2", "quick=1-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameters + " " + c.arguments);
    const fs::path out = dir.path() / "out";
    const Result r = Sweep(dir, Quoted(WriteSweep(dir, c.parameters)) + " " + c.arguments + " --out " + Quoted(out));
    EXPECT_EQ(r.code, 2) << r.errors;
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
