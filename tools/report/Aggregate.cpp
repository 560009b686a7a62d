/*
 * Condenses the run records of one level and bot into a single Json object, and flattens part of
 * that object into named figures. Aggregate passes the same list of runs to one helper per
 * section; the helpers share no state and only read the records. Percentile does the statistics,
 * and Rounded turns its infinities and NaN into null, which is how "not reached" appears in the
 * result. AddFigures works on a finished aggregate, so it comes after Aggregate.
 */
#include "tools/report/Aggregate.h"

#include <array>
#include <cmath>
#include <limits>

#include "tools/report/Activity.h"
#include "tools/report/Percentile.h"

namespace tools {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
constexpr std::array<const char*, 3> kUpgradeKinds = {"roller", "container", "productivity"};

// Gold at sample `i` of a run; after the run ended (its level complete) the last balance.
double GoldAt(const Json& run, size_t i) {
  // The record must hold samples.gold, because operator[] on a const Json cannot add a missing
  // key.
  const Json& gold = run["samples"]["gold"];
  if (gold.empty()) return 0;
  return gold[std::min(i, gold.size() - 1)].get<double>();
}

Json GoldBands(const std::vector<const Json*>& runs, int minutes) {
  // Both ends are sampled: 10 minutes give 600 / 5 + 1 = 121 samples, from 0 to 600 s.
  const size_t samples = static_cast<size_t>(minutes * 60 / 5) + 1;
  Json p10 = Json::array(), p50 = Json::array(), p90 = Json::array();
  for (size_t i = 0; i < samples; ++i) {
    std::vector<double> at;
    for (const Json* r : runs) at.push_back(GoldAt(*r, i));
    p10.push_back(Rounded(Percentile(at, 10), 1));
    p50.push_back(Rounded(Percentile(at, 50), 1));
    p90.push_back(Rounded(Percentile(at, 90), 1));
  }
  return {{"every", 5}, {"p10", p10}, {"p50", p50}, {"p90", p90}};
}

int Plots(const std::vector<const Json*>& runs) {
  int plots = 0;
  // Takes the highest count among the runs, so no run's plots are cut from the milestone list; a
  // record without the key counts as 0.
  for (const Json* r : runs) plots = std::max(plots, r->value("plots", 0));
  return plots;
}

Json Milestones(const std::vector<const Json*>& runs) {
  Json out = Json::array();
  for (const std::string& name : MilestoneNames(Plots(runs))) {
    std::vector<double> times;
    int reached = 0;
    for (const Json* r : runs) {
      // A run that never got there still adds its infinity, which keeps it in the ranking. Times
      // of 100, 200 and infinity give a P50 of 200, while the P90 falls between 200 and infinity
      // and becomes null.
      times.push_back(MilestoneTime(*r, name));
      reached += std::isfinite(times.back()) ? 1 : 0;
    }
    out.push_back({{"milestone", name},
                   {"reached", reached},
                   {"p50", Rounded(Percentile(times, 50), 1)},
                   {"p90", Rounded(Percentile(times, 90), 1)}});
  }
  return out;
}

// Mean seconds per activity: the bars of all bots then share one scale, the run's length.
Json TimeSpent(const std::vector<const Json*>& runs) {
  Json out = Json::object();
  for (const char* a : kActivityNames) {
    double sum = 0;
    for (const Json* r : runs) sum += r->at("time").value(a, 0.0);
    // Divides by the number of runs, including those without this activity, which add 0. The test
    // for an empty list avoids 0 / 0.
    out[a] = Rounded(runs.empty() ? 0 : sum / static_cast<double>(runs.size()), 1);
  }
  return out;
}

// How many runs bought each upgrade at least once, and its first price.
Json Upgrades(const std::vector<const Json*>& runs) {
  Json out = Json::object();
  for (const char* kind : kUpgradeKinds) {
    int buyers = 0;
    Json firstPrice = nullptr;
    for (const Json* r : runs) {
      const Json& steps = r->at("upgrades");
      // The price comes from the first run that lists one for this kind, whether or not that run
      // bought the upgrade; it stays null when none does.
      if (firstPrice.is_null() && steps.contains(kind) && !steps[kind].empty()) firstPrice = steps[kind][0];
      bool bought = false;
      for (const Json& e : r->at("events")) bought = bought || (e["event"] == "upgrade" && e["upgrade"] == kind);
      buyers += bought ? 1 : 0;
    }
    out[kind] = {{"runs", buyers}, {"price", firstPrice}};
  }
  return out;
}

Json Waits(const std::vector<const Json*>& runs) {
  int waited = 0;
  double longest = 0, at = 0;
  for (const Json* r : runs) {
    waited += r->at("waits").empty() ? 0 : 1;
    for (const Json& w : r->at("waits")) {
      const double span = w[1].get<double>() - w[0].get<double>();
      // The strict comparison keeps the earliest found of equally long waits. Without any waits
      // both figures stay 0.
      if (span > longest) {
        longest = span;
        at = w[0].get<double>();
      }
    }
  }
  return {{"runs", waited}, {"longest", Rounded(longest, 1)}, {"at", Rounded(at, 1)}};
}

}  // namespace

Json Rounded(double value, int decimals) {
  if (!std::isfinite(value)) return nullptr;
  const double scale = std::pow(10.0, decimals);
  const double r = std::round(value * scale) / scale;
  // Whole results are stored as integers, so 12.04 at one decimal becomes 12 and not 12.0 in the
  // file.
  if (decimals == 0 || r == std::floor(r)) return static_cast<int64_t>(r);
  return r;
}

std::vector<std::string> MilestoneNames(int plots) {
  std::vector<std::string> names{"first roe", "first sale", "first upgrade"};
  for (int i = 1; i <= plots; ++i) names.push_back("plot " + std::to_string(i));
  names.emplace_back("complete");
  return names;
}

double MilestoneTime(const Json& run, const std::string& milestone) {
  // "plot N" is the N-th plot bought, whichever it was.
  const bool plot = milestone.rfind("plot ", 0) == 0;
  const int nth = plot ? std::stoi(milestone.substr(5)) : 1;
  const std::string event = plot                           ? "plot"
                            : milestone == "first roe"     ? "first roe"
                            : milestone == "first sale"    ? "sale"
                            : milestone == "first upgrade" ? "upgrade"
                                                           : milestone;
  int seen = 0;
  // The counter moves only on matching events, since && stops at the first failed test. For "plot
  // 3" the third "plot" event in recorded order gives the time; fewer than three give infinity.
  for (const Json& e : run.at("events"))
    if (e["event"] == event && ++seen == nth) return e["t"].get<double>();
  return kNever;
}

Json Aggregate(const std::vector<const Json*>& runs, int minutes) {
  int completed = 0;
  for (const Json* r : runs) completed += r->value("completed", false) ? 1 : 0;
  return {{"runs", runs.size()},   {"completed", completed},  {"gold", GoldBands(runs, minutes)},
          {"milestones", Milestones(runs)}, {"time", TimeSpent(runs)}, {"upgrades", Upgrades(runs)},
          {"waits", Waits(runs)}};
}

void AddFigures(const std::string& level, const std::string& bot, const Json& aggregate, Json& figures) {
  const std::string prefix = level + " " + bot + " ";
  for (const Json& m : aggregate["milestones"]) {
    figures[prefix + m["milestone"].get<std::string>() + " P50"] = m["p50"];
    figures[prefix + m["milestone"].get<std::string>() + " P90"] = m["p90"];
  }
  figures[prefix + "runs completed"] = aggregate["completed"];
}

}  // namespace tools
