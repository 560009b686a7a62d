// The report's page as a designer sees it: every time it shows is the one in report.json,
// and in a real browser (headless Chromium) it draws a picture that is not blank, with one
// gold chart for each level and bot.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <regex>
#include <set>

#include "ReportRun.h"

namespace fs = std::filesystem;

namespace {

using namespace report_test;

// Two levels, three bots and two seeds make twelve runs. Expectations below depend on these
// values: the 3 in the cell count is the number of bots, the 3600 frames follow from two minutes,
// and no run is expected to complete in so short a time.
constexpr const char* kArguments = "--levels 0-1 --bots lazy,average,optimal --seeds 2 --minutes 2";

// SetUp runs before each test, so every test plays its own full report into its own temporary
// folder and shares nothing with the others.
class ReportPage : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can index the report
  // without checking it again.
  void SetUp() override {
    const Result r = Report(dir, std::string(kArguments) + " --out " + Quoted(out()));
    ASSERT_EQ(r.code, 0) << r.errors;
    report = ReadJson(out() / "report.json");
    html = program_test::Text(out() / "index.html");
    // ReadJson gives a discarded value instead of throwing when the file is missing or malformed,
    // and this turns either case into a failure.
    ASSERT_TRUE(report.is_object());
  }
  fs::path out() const { return dir.path() / "out"; }

  testing_support::TempDir dir;
  nlohmann::json report;
  std::string html;
};

// "m:ss" of a number of seconds, as a reader sees it.
std::string Clock(double seconds) {
  // Rounds the total before splitting it, so 59.6 becomes 60 and reads 1:00; rounding only the
  // seconds part would give 0:60.
  const long s = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

// Returns a reference into the level it was given, so that level must outlive the result.
const nlohmann::json& Milestone(const nlohmann::json& level, const std::string& bot, const std::string& name) {
  for (const auto& b : level["bots"])
    if (b["bot"] == bot)
      for (const auto& m : b["aggregate"]["milestones"])
        if (m["milestone"] == name) return m;
  // Static, so the returned reference stays valid. Indexing a const null by key throws, so a bot
  // or milestone on the page that the report lacks fails the test instead of passing as one not
  // reached.
  static const nlohmann::json none;
  return none;
}

TEST_F(ReportPage, EveryMilestoneTimeOnThePageIsTheOneInReportJson) {
  // The groups are the bot, the milestone, the statistic, the exact value and the text shown. The
  // value may be empty, which is how a milestone that was not reached is matched.
  const std::regex cell(R"re(data-bot="(\w+)" data-milestone="([\w ]+)" data-stat="(p50|p90)" data-value="([0-9.]*)">([^<]*)<)re");
  size_t checked = 0;
  for (const auto& level : report["levels"]) {
    // The level's own section of the page.
    const std::string start = "<section class=\"level\" data-level=\"" + std::to_string(level["level"].get<int>()) + "\"";
    const size_t from = html.find(start);
    ASSERT_NE(from, std::string::npos) << start;
    // The cells name a bot and a milestone but no level, so the search is confined to one level's
    // section before a cell is looked up in that level.
    const std::string section = html.substr(from, html.find("</section>", from) - from);
    for (auto m = std::sregex_iterator(section.begin(), section.end(), cell); m != std::sregex_iterator(); ++m) {
      const nlohmann::json& want = Milestone(level, (*m)[1], (*m)[2])[(*m)[3].str()];
      SCOPED_TRACE((*m)[0].str());
      // Null in the report means there is no such time; the page must then say so in words and
      // leave the value empty.
      if (want.is_null()) {
        EXPECT_EQ((*m)[4].str(), "");
        EXPECT_EQ((*m)[5].str(), "not reached");
      } else {
        ASSERT_TRUE(want.is_number());
        // The attribute must carry the number to nearly full double precision, while the visible
        // text is compared only after rounding to whole seconds.
        EXPECT_DOUBLE_EQ(std::stod((*m)[4].str()), want.get<double>());
        EXPECT_EQ((*m)[5].str(), Clock(want.get<double>()));
      }
      ++checked;
    }
  }
  // Two levels, three bots, P50 and P90 of every milestone.
  size_t cells = 0;
  // For each level, two statistics times three bots times the first bot's milestones: four
  // milestones would give 24 cells. Comparing totals catches cells that are missing or that the
  // pattern did not match, which the loop above would pass over silently.
  for (const auto& level : report["levels"]) cells += 2 * 3 * level["bots"][0]["aggregate"]["milestones"].size();
  EXPECT_EQ(checked, cells);
  // Beside each P90, how many of the bot's runs reached the milestone at all.
  const std::regex reached(R"re(data-bot="(\w+)" data-milestone="([\w ]+)" data-stat="p90" data-value="[0-9.]*">[^<]*<span class="note"> of (\d+)/(\d+)<)re");
  size_t counts = 0;
  for (const auto& level : report["levels"]) {
    const size_t from = html.find("<section class=\"level\" data-level=\"" + std::to_string(level["level"].get<int>()) + "\"");
    const std::string section = html.substr(from, html.find("</section>", from) - from);
    for (auto m = std::sregex_iterator(section.begin(), section.end(), reached); m != std::sregex_iterator(); ++m, ++counts) {
      SCOPED_TRACE((*m)[0].str());
      EXPECT_EQ(std::stoi((*m)[3].str()), Milestone(level, (*m)[1], (*m)[2])["reached"].get<int>());
      EXPECT_EQ(std::stoi((*m)[4].str()), report["settings"]["seeds"].get<int>());
    }
  }
  // Only the P90 cells carry this note, hence half of all the cells.
  EXPECT_EQ(counts, cells / 2);
}

// Runs of two minutes complete nothing: each is named on its level's page with why it
// stopped getting on and the command that opens its replay, kept beside the page, and that
// replay plays the run as the report played it.
TEST_F(ReportPage, EachRunThatDidNotCompleteIsNamedWithItsReplay) {
  const std::set<std::string> kinds = {"no roe", "stuck", "nothing affordable", "slow"};
  size_t named = 0;
  for (const auto& run : report["runs"]) {
    if (run["completed"].get<bool>()) continue;
    const nlohmann::json& stall = run["stall"];
    ASSERT_TRUE(stall.is_object()) << run["bot"] << " seed " << run["seed"];
    EXPECT_TRUE(kinds.count(stall["kind"].get<std::string>())) << stall.dump();
    EXPECT_FALSE(stall["text"].get<std::string>().empty());
    const std::string file = "replays/level" + std::to_string(run["level"].get<int>()) + "-" +
                             run["bot"].get<std::string>() + "-" + std::to_string(run["seed"].get<int>()) + ".rrr";
    // A run without a replay entry yields an empty string here, so it fails the comparison.
    EXPECT_EQ(run.value("replay", std::string()), file);
    EXPECT_TRUE(fs::is_regular_file(out() / file)) << file;
    const std::string row = "<tr data-bot=\"" + run["bot"].get<std::string>() + "\" data-seed=\"" +
                            std::to_string(run["seed"].get<int>()) + "\"";
    const size_t from = html.find("<section class=\"level\" data-level=\"" + std::to_string(run["level"].get<int>()) + "\"");
    // Rows are marked by bot and seed only, and these repeat on every level, so the search starts
    // at the level's section. If the section is absent, the search starts past the end and finds
    // nothing, which the next check reports.
    const size_t at = html.find(row, from);
    ASSERT_NE(at, std::string::npos) << row;
    const std::string command = "roe-roller --replay " + file;
    EXPECT_NE(html.substr(at, html.find("</tr>", at) - at).find("<code>" + command + "</code>"), std::string::npos) << command;
    ++named;
  }
  // Completed runs were skipped above, so this also requires that no run completed.
  EXPECT_EQ(named, report["runs"].size());
  // The first one's replay plays to its recorded state.
  const fs::path summary = dir.path() / "replay.txt";
  const std::string replay = Quoted(program_test::kProgram) + " --headless --quiet --replay " +
                             Quoted(out() / report["runs"][0]["replay"].get<std::string>()) + " > " + Quoted(summary) +
                             " 2> /dev/null";
  ASSERT_EQ(program_test::ExitCode(replay), 0) << replay;
  // Two minutes are 120 seconds, so 3600 frames means 30 a second; a change of the minutes or the
  // frame rate changes this number.
  EXPECT_NE(program_test::Text(summary).find("Replay: all 3600 frames played as recorded"), std::string::npos)
      << program_test::Text(summary);
}

bool HaveChromium() { return program_test::ExitCode("command -v chromium > /dev/null 2>&1") == 0; }

// The time limit turns a hung browser into a nonzero exit code. The arguments are appended as they
// are, so callers quote their own paths.
std::string Chromium(const fs::path& profile, const std::string& arguments) {
  return "timeout 120 chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --user-data-dir=" + Quoted(profile) +
         " --window-size=1280,1800 " + arguments;
}

TEST_F(ReportPage, ChromiumDrawsTheChartsOfEveryLevelAndBot) {
  if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed (scripts/setup.sh installs it); the page was not rendered";
  const std::string page = "file://" + (out() / "index.html").string();
  const fs::path png = dir.path() / "page.png", dom = dir.path() / "dom.html";
  // Each browser start gets its own profile folder, so the second one meets no state or lock left
  // by the first.
  ASSERT_EQ(program_test::ExitCode(Chromium(dir.path() / "p1", "--screenshot=" + Quoted(png) + " " + Quoted(page)) +
                                   " > /dev/null 2>&1"),
            0);
  int w = 0, h = 0, channels = 0;
  // Asking for 3 channels makes the pixels RGB whatever the file holds, so the loop steps by 3 and
  // not by the reported channel count.
  stbi_uc* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr) << "no picture at " << png;
  std::set<uint32_t> colours;
  size_t inked = 0;
  for (int i = 0; i < w * h; ++i) {
    const stbi_uc* p = pixels + 3 * i;
    colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    // One channel below 200 is enough, so strong colours count as ink too: pure yellow has a blue
    // of 0.
    inked += (p[0] < 200 || p[1] < 200 || p[2] < 200) ? 1 : 0;  // darker than the paper
  }
  stbi_image_free(pixels);
  EXPECT_GT(colours.size(), 100u) << "the picture is nearly one colour";
  // At least a twentieth must be inked: for 1280 by 1800 pixels, more than 115,200 of 2,304,000.
  EXPECT_GT(inked, size_t(w) * size_t(h) / 20) << "the picture is nearly blank";

  // This prints the document as it stands after the page's scripts have run, so charts added by a
  // script are counted too.
  ASSERT_EQ(program_test::ExitCode(Chromium(dir.path() / "p2", "--dump-dom " + Quoted(page)) + " > " + Quoted(dom) +
                                   " 2> /dev/null"),
            0);
  const std::string drawn = program_test::Text(dom);
  for (const auto& level : report["settings"]["levels"])
    for (const auto& bot : report["settings"]["bots"]) {
      // The closing quote after the level keeps level 1 from also matching a level 10.
      const std::regex chart("<svg class=\"gold-chart\" data-level=\"" + std::to_string(level.get<int>()) + "\" data-bot=\"" +
                             bot.get<std::string>() + "\"");
      const auto found = std::distance(std::sregex_iterator(drawn.begin(), drawn.end(), chart), std::sregex_iterator());
      // Exactly one, so a chart drawn twice fails just as a missing one does.
      EXPECT_EQ(found, 1) << "level " << level << ", " << bot;
    }
}

}  // namespace
