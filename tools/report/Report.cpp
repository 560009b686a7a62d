/*
 * Drives the whole report, from the command line to the exit code. RunReport parses the options,
 * loads the bot profiles, reads the baseline if one is to be checked, plays the runs, and then
 * builds, writes and prints the report. Each stage needs the one before it and a failure ends the
 * command at once, so nothing is written unless the runs succeed. The report is one Json value
 * that the page, the summary, the baseline and the check all read.
 */
#include "tools/report/Report.h"

#include <fmt/format.h>

#include <cstdio>
#include <filesystem>

#include "tools/report/PageParts.h"
#include "tools/autoplay/bots/BotProfiles.h"
#include "tools/report/Baseline.h"
#include "tools/report/ReportPage.h"
#include "tools/report/ReportRuns.h"
#include "tools/report/RunReplays.h"
#include "tools/report/Warnings.h"
#include "engine/data/Content.h"
#include "engine/io/FileIO.h"
#include "game/frame/LevelManager.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

std::string LevelName(int level) { return "Level " + std::to_string(level); }

// A baseline is refused unless these values equal its own, so a key added here makes existing
// baselines unusable. Jobs and tolerance are left out and may differ between the two reports.
Json Settings(const ReportOptions& o) {
  return {{"levels", o.levels}, {"bots", o.bots}, {"seeds", o.seeds}, {"minutes", o.minutes}};
}

// The report: settings, per level each bot's aggregate and the warnings, the flat figures,
// and every run's record. Keys keep this order, so the same runs give the same file.
Json BuildReport(const ReportOptions& o, const std::vector<Json>& runs) {
  // The figures of all levels and bots share this one flat object; the level and bot at the start
  // of each name keep them apart.
  Json levels = Json::array(), figures = Json::object();
  for (int level : o.levels) {
    Json bots = Json::array();
    for (const std::string& bot : o.bots) {
      // Holds pointers into runs, which must stay unchanged while the aggregate is computed.
      std::vector<const Json*> mine;
      for (const Json& r : runs)
        if (r["level"] == level && r["bot"] == bot) mine.push_back(&r);
      Json aggregate = Aggregate(mine, o.minutes);
      // Has to come before the next statement, which moves the aggregate away.
      AddFigures("level " + std::to_string(level), bot, aggregate, figures);
      bots.push_back({{"bot", bot}, {"aggregate", std::move(aggregate)}});
    }
    // Reads the bots of the level, so it runs before they are moved into the level's entry.
    Json warnings = PaceWarnings(LevelName(level), bots, o.minutes);
    levels.push_back({{"level", level}, {"name", LevelName(level)}, {"bots", std::move(bots)}, {"warnings", std::move(warnings)}});
  }
  return {{"settings", Settings(o)}, {"levels", std::move(levels)}, {"figures", std::move(figures)}, {"runs", runs}};
}

// A line per level and bot on stdout: how many runs completed, and when, and the warnings.
void PrintSummary(const Json& report, const fs::path& out) {
  for (const Json& level : report["levels"]) {
    std::printf("%s\n", level["name"].get<std::string>().c_str());
    for (const Json& b : level["bots"]) {
      const Json& a = b["aggregate"];
      // Relies on MilestoneNames putting "complete" last; a milestone added after it would be
      // printed here instead.
      const Json& complete = a["milestones"].back();
      auto shown = [](const Json& v) { return v.is_null() ? std::string("not reached") : page::Clock(v.get<double>()); };
      std::printf("  %-8s %d of %d runs complete, P50 %s, P90 %s\n", b["bot"].get<std::string>().c_str(),
                  a["completed"].get<int>(), a["runs"].get<int>(), shown(complete["p50"]).c_str(),
                  shown(complete["p90"]).c_str());
    }
    for (const Json& w : level["warnings"]) std::printf("  warning: %s\n", w["text"].get<std::string>().c_str());
    for (const Json& r : report["runs"]) {
      // Leaves runs of other levels and completed ones out, so each unfinished run appears once,
      // under its own level, with the command that replays it.
      if (r["level"] != level["level"] || r.value("completed", false)) continue;
      const Json stall = r.value("stall", Json());
      std::printf("  not complete: %s seed %d: %s; replay: %s\n", r["bot"].get<std::string>().c_str(), r["seed"].get<int>(),
                  stall.is_object() ? stall["text"].get<std::string>().c_str() : "not recorded", ReplayCommand(r, out).c_str());
    }
  }
  std::printf("Wrote %s and %s\n", (out / "report.json").c_str(), (out / "index.html").c_str());
}

bool WriteOutput(const fs::path& out, const Json& report, std::string& error) {
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    error = "cannot create " + out.string() + ": " + ec.message();
    return false;
  }
  // The page is rendered and written only after report.json succeeded. If the page then fails, the
  // new report.json remains.
  return engine::fileio::WriteTextAtomic(out / "report.json", report.dump(1) + "\n", &error) &&
         engine::fileio::WriteTextAtomic(out / "index.html", RenderReportPage(report), &error);
}

int CheckAgainst(const ReportOptions& o, const Json& baseline, const Json& report) {
  // Compares the figures in memory, the same object that a baseline is written from. Tolerance is
  // a fraction, hence the factor of 100 in the messages: 0.05 prints as 5 %.
  const std::vector<Drift> drifted = Drifted(baseline, report["figures"], o.tolerance);
  if (drifted.empty()) {
    std::printf("Every figure is within %.0f %% of %s\n", o.tolerance * 100, o.check.c_str());
    return kExitOk;
  }
  std::fprintf(stderr, "roe-roller report: %zu figures drifted from %s by more than %.0f %%:\n", drifted.size(),
               o.check.c_str(), o.tolerance * 100);
  for (const Drift& d : drifted) std::fprintf(stderr, "  %s\n", d.text.c_str());
  return kExitFailed;
}

}  // namespace

int RunReport(int argc, char** argv, const volatile std::sig_atomic_t* stop, ContentLookup contentDirectory) {
  ReportOptions o;
  // Passed as a function because the number of levels depends on --content, which is known only
  // once the options are parsed.
  const auto levelFiles = [contentDirectory](const std::string& chosen) {
    return QuendoLibrary::LevelManager::CountLevelScenes(engine::Content::SceneNamesIn(contentDirectory(chosen)));
  };
  // A negative code means carry on; 0 or more is an exit code, as after --help or a refused
  // option.
  if (int code = ParseReportOptions(argc, argv, o, levelFiles); code >= 0) return code;
  std::string error;
  if (!LoadBotProfiles(contentDirectory(o.content), error)) {
    std::fprintf(stderr, "roe-roller report: %s\n", error.c_str());
    return kExitFailed;
  }
  std::optional<Json> baseline;
  // The optional stays empty when no check was asked for, and the last line of this function uses
  // that to choose between checking and plain success. A baseline that cannot be used ends with
  // the code for a bad command line.
  if (!o.check.empty() && !(baseline = ReadBaseline(o.check, Settings(o), error))) {
    std::fprintf(stderr, "roe-roller report: %s\n", error.c_str());
    return kBadCommandLine;
  }
  std::vector<std::string> errors;
  const std::optional<std::vector<Json>> runs = PlayRuns(o, stop, errors);
  if (!runs) {
    for (const std::string& e : errors) std::fprintf(stderr, "roe-roller report: %s\n", e.c_str());
    return kExitFailed;
  }
  const Json report = BuildReport(o, *runs);
  if (!WriteOutput(o.out, report, error)) {
    std::fprintf(stderr, "roe-roller report: %s\n", error.c_str());
    return kExitFailed;
  }
  PrintSummary(report, o.out);
  // Comes after the old baseline was read, so when --check and --write-baseline name the same
  // file, the check still compares with the former figures. The new file is written even if that
  // check then finds drift.
  if (!o.writeBaseline.empty()) {
    if (!WriteBaseline(o.writeBaseline, report["settings"], report["figures"], error)) {
      std::fprintf(stderr, "roe-roller report: %s\n", error.c_str());
      return kExitFailed;
    }
    std::printf("Wrote the baseline %s\n", o.writeBaseline.c_str());
  }
  return baseline ? CheckAgainst(o, *baseline, report) : kExitOk;
}

}  // namespace tools
