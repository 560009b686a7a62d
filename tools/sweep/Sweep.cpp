/*
 * Carries a sweep from its command line to its output files and exit code. Plan turns the options
 * and the sweep file into checked levels, bots and targets; RunSweep then claims the work folder,
 * and only after that does a VariantPlayer hand runs to the chosen executor. The variants come
 * either from the full grid or from a target search, and both ways meet in one Json document. That
 * document alone feeds sweep.json, the page and the printed summary.
 */
#include "tools/sweep/Sweep.h"

#include <cmath>
#include <cstdio>

#include "engine/data/Content.h"
#include "engine/io/FileIO.h"
#include "game/frame/LevelManager.h"
#include "tools/autoplay/bots/BotProfiles.h"
#include "tools/report/PageParts.h"
#include "tools/report/ReportOptions.h"
#include "tools/sweep/SweepPage.h"
#include "tools/sweep/TargetSearch.h"

namespace tools::sweep {
namespace {

namespace fs = std::filesystem;

// Hands the code back so that a caller can report and return in one statement.
int Failed(const std::string& text, int code = kExitFailed) {
  std::fprintf(stderr, "roe-roller sweep: %s\n", text.c_str());
  return code;
}

// Workers are started from this path, so it should be the running binary itself. /proc/self/exe is
// a Linux link to it; if it cannot be read, the bare program name stands in.
fs::path Self() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("roe-roller") : self;
}

// The sweep file with the command line's changes, and the levels and bots it names.
std::optional<SweepPlan> Plan(const SweepOptions& o, ContentLookup contentDirectory, std::string& error, int& code) {
  // `code` is set ahead of each group of steps, so every early return carries the right exit code.
  // A new step that can fail has to fit the value in force at that point.
  code = kBadCommandLine;
  SweepPlan plan;
  std::optional<Definition> d = ReadDefinition(o.file, error);
  if (!d) return std::nullopt;
  // The overrides replace the file's text before anything is parsed, so levels and bots from the
  // command line pass the same checks as those in the file.
  if (o.levels) d->levels = *o.levels;
  if (o.bots) d->bots = *o.bots;
  if (o.seeds) d->seeds = *o.seeds;
  if (o.minutes) d->minutes = *o.minutes;
  plan.content = fs::absolute(contentDirectory(o.content));
  // The levels a sweep may name are the content's own, as for the report.
  const int levelFiles = QuendoLibrary::LevelManager::CountLevelScenes(engine::Content::SceneNamesIn(plan.content));
  std::optional<std::vector<int>> levels = ParseLevels(d->levels, levelFiles, error);
  // Bots are parsed only when the levels were good, so `error` keeps the first fault and the
  // single test below covers both.
  std::optional<std::vector<std::string>> bots = levels ? ParseBots(d->bots, error) : std::nullopt;
  if (!bots) {
    error = o.file.string() + ": " + error;
    return std::nullopt;
  }
  // Bot profiles belong to the content, so a failure here is not blamed on the sweep file.
  code = kExitFailed;
  if (!LoadBotProfiles(plan.content, error)) return std::nullopt;
  code = kBadCommandLine;  // a parameter that does not fit the content is the sweep file's fault
  std::optional<std::vector<Target>> targets = ResolveTargets(*d, plan.content, error);
  if (!targets) {
    error = o.file.string() + ": " + error;
    return std::nullopt;
  }
  // The definition is moved only now because ResolveTargets above still reads it.
  plan.definition = std::move(*d);
  plan.levels = std::move(*levels);
  plan.bots = std::move(*bots);
  plan.targets = std::move(*targets);
  plan.work = fs::absolute(o.work).lexically_normal();
  plan.program = Self();
  plan.retries = o.retries;
  return plan;
}

std::unique_ptr<Executor> ExecutorFor(const SweepOptions& o, const SweepPlan& plan) {
  // Any name other than "slurm" gets the local executor. The Slurm one keeps its script and output
  // under the work folder.
  if (o.executor == "slurm") return MakeSlurmExecutor({o.partition, o.account, plan.work});
  return MakeLocalExecutor(o.jobs);
}

// One line per variant and level: each bot's median (P90) completion, and whether it meets
// every target.
void PrintSummary(const Json& sweep, const fs::path& out) {
  // [] on a const Json requires the key to exist, so the optional target is asked for with
  // contains first. The other keys read here must be in every document passed in.
  if (sweep.contains("target")) {
    const Json& t = sweep["target"];
    if (t["found"].get<bool>()) {
      std::string median;
      // The target holds no median of its own; it is taken from the search step that played the
      // chosen variant.
      for (const Json& step : t["steps"])
        if (step["variant"] == t["variant"]) median = page::Clock(step["p50"].get<double>());
      std::printf("Target: %s %s puts the %s bot's median on Level %d at %s (variant %s, %zu values tried)\n",
                  t["parameter"].get<std::string>().c_str(), t["value"].dump().c_str(), t["bot"].get<std::string>().c_str(),
                  t["level"].get<int>(), median.c_str(), t["variant"].get<std::string>().c_str(), t["steps"].size());
    } else
      std::printf("Target not found: %s\n", t["text"].get<std::string>().c_str());
  }
  for (const Json& v : sweep["variants"]) {
    std::printf("%-4s %s%s\n", v["id"].get<std::string>().c_str(), v["label"].get<std::string>().c_str(),
                v["meets"].get<bool>() ? "  (meets every target)" : "");
    for (const Json& l : v["levels"]) {
      std::string line = "       level " + std::to_string(l["level"].get<int>()) + ":";
      for (const Json& b : l["bots"]) {
        // The last milestone stands for completion. Its percentiles may be something other than a
        // number, and `shown` prints "not reached" for those.
        const Json& c = b["milestones"].back();
        auto shown = [](const Json& x) { return x.is_number() ? page::Clock(x.get<double>()) : std::string("not reached"); };
        line += " " + b["bot"].get<std::string>() + " " + shown(c["p50"]) + " (" + shown(c["p90"]) + ")";
      }
      std::printf("%s%s\n", line.c_str(), l["meets"].get<bool>() ? "" : "  misses a target");
    }
  }
  std::printf("Wrote %s and %s\n", (out / "sweep.json").c_str(), (out / "index.html").c_str());
}

bool WriteOutput(const fs::path& out, const Json& sweep, std::string& error) {
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    error = "cannot create " + out.string() + ": " + ec.message();
    return false;
  }
  // The && stops at the first failure, so the page is not written when sweep.json could not be.
  return engine::fileio::WriteTextAtomic(out / "sweep.json", sweep.dump(1) + "\n", &error) &&
         engine::fileio::WriteTextAtomic(out / "index.html", RenderSweepPage(sweep), &error);
}

}  // namespace

int RunSweep(int argc, char** argv, const volatile std::sig_atomic_t* stop, ContentLookup contentDirectory) {
  SweepOptions o;
  // A code of zero or more means the options already settled the outcome; a negative one means
  // carry on.
  if (int code = ParseSweepOptions(argc, argv, o); code >= 0) return code;
  std::string error;
  int code = kExitFailed;
  std::optional<SweepPlan> plan = Plan(o, contentDirectory, error, code);
  if (!plan) return Failed(error, code);
  // An empty reason means the search can run. The assignment inside the condition leaves the text
  // in `error` for the report.
  if (o.target && !(error = SearchableReason(*plan, *o.target)).empty()) return Failed(error, kBadCommandLine);
  // A document built with no variants supplies just its settings. With the content digest added
  // they describe what the recorded runs depend on, and the work folder is claimed with them
  // before anything is played.
  Json state = SweepDocument(plan->definition, plan->levels, plan->bots, Json::array(), nullptr)["settings"];
  state["content"] = ContentDigest(plan->content);
  if (!ClaimWorkFolder(plan->work, state, error)) return Failed(error);

  // Declared before `player`, which is given a reference to it, so that it is destroyed after it.
  const std::unique_ptr<Executor> executor = ExecutorFor(o, *plan);
  VariantPlayer player(*plan, *executor, stop);
  std::vector<std::string> errors;
  // `target` stays null for a plain grid, which the exit code at the end tells apart from a search
  // by is_object.
  Json variants = Json::array(), target;
  if (o.target) {
    std::optional<SearchResult> search = SearchTarget(*plan, *o.target, o.steps, player, errors);
    if (!search) {
      for (const std::string& e : errors) Failed(e);
      return kExitFailed;
    }
    variants = std::move(search->variants);
    target = std::move(search->target);
  } else {
    const std::vector<Variant> grid = Grid(plan->definition);
    const auto records = player.Play(grid, errors);
    if (!records) {
      for (const std::string& e : errors) Failed(e);
      return kExitFailed;
    }
    for (const Variant& v : grid) variants.push_back(VariantResult(plan->definition, plan->levels, plan->bots, v, records->at(v.id)));
  }
  const Json sweep = SweepDocument(plan->definition, plan->levels, plan->bots, variants, target);
  if (!WriteOutput(o.out, sweep, error)) return Failed(error);
  PrintSummary(sweep, o.out);
  // A search that found no value has still written and printed its results by now; the failure
  // shows in the exit code.
  return target.is_object() && !target["found"].get<bool>() ? kExitFailed : kExitOk;
}

}  // namespace tools::sweep
