/*
 * Bisects one numeric parameter until a bot's median completion falls within a band.
 * SearchableReason has to return empty first, because SearchTarget takes the first parameter and
 * the first level as the only ones. Inside SearchTarget the evaluate lambda does the playing: it
 * runs one variant through the VariantPlayer, logs the step, keeps the result and sets the shared
 * `found` on a hit, which ends the search. The result holds the played variants sorted by value
 * and a summary with either the value found or a text saying why there is none.
 */
#include "tools/sweep/TargetSearch.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "tools/report/PageParts.h"

namespace tools::sweep {
namespace {

// Factors are searched to four decimals, whole-number values to the unit.
double Snap(double value, bool whole) { return whole ? std::round(value) : std::round(value * 1e4) / 1e4; }

// Whole values become JSON integers, so that 12 is dumped as "12" and not "12.0", both in the
// variant's values and in its id.
Json Number(double value, bool whole) {
  if (whole) return static_cast<int64_t>(value);
  return value;
}

// The value 12 gives "t12" and -0.5 gives "tm0.5". VariantPlayer uses the id as a folder name.
std::string Id(const Json& value) {
  std::string id = "t" + value.dump();
  std::replace(id.begin(), id.end(), '-', 'm');
  return id;
}

}  // namespace

std::string SearchableReason(const SweepPlan& plan, const TargetBand& band) {
  const Definition& d = plan.definition;
  if (d.parameters.size() != 1) return "--target searches one parameter; the sweep file has " + std::to_string(d.parameters.size());
  for (const Json& v : d.parameters[0].values)
    if (!v.is_number()) return "--target needs numbers for its parameter; " + v.dump() + " is not one";
  if (plan.levels.size() != 1) return "--target searches one level; give one with --levels or in the sweep file";
  if (std::find(plan.bots.begin(), plan.bots.end(), band.bot) == plan.bots.end())
    return "--target: the bot " + band.bot + " is not among the sweep's bots";
  return {};
}

std::optional<SearchResult> SearchTarget(const SweepPlan& plan, const TargetBand& band, int steps, VariantPlayer& player,
                                         std::vector<std::string>& errors) {
  const Definition& d = plan.definition;
  const Parameter& p = d.parameters[0];
  const int level = plan.levels[0];
  // One value written with a fraction, even 5.0, makes the whole search run in decimals.
  const bool whole = std::all_of(p.values.begin(), p.values.end(), [](const Json& v) { return v.is_number_integer(); });
  double lo = p.values[0].get<double>(), hi = lo;
  for (const Json& v : p.values) {
    lo = std::min(lo, v.get<double>());
    hi = std::max(hi, v.get<double>());
  }
  // The band is given in minutes, medians come in seconds: 8 becomes 480.
  const double low = band.low * 60, high = band.high * 60;
  Json steps_ = Json::array();
  std::vector<std::pair<double, Json>> played;
  std::optional<double> found;

  // The median of the variant at `value`, played over every seed (infinity: not complete).
  auto evaluate = [&](double value) -> std::optional<double> {
    const Variant v{Id(Number(value, whole)), {Number(value, whole)}};
    std::fprintf(stderr, "Target search: playing %s\n", Label(d, v).c_str());
    // A variant that cannot be played ends the whole search without a result; the reasons are
    // already in `errors`.
    const auto records = player.Play({v}, errors);
    if (!records) return std::nullopt;
    Json result = VariantResult(d, plan.levels, plan.bots, v, records->at(v.id));
    const double median = MedianCompletion(result, level, band.bot);
    Json completion;
    for (const Json& b : result["levels"][0]["bots"])
      if (b["bot"] == band.bot) completion = b;
    steps_.push_back({{"variant", v.id}, {"value", v.values[0]}, {"p50", completion["milestones"].back()["p50"]},
                      {"p90", completion["milestones"].back()["p90"]}, {"completed", completion["completed"]},
                      {"runs", completion["runs"]}});
    played.emplace_back(value, std::move(result));
    std::fprintf(stderr, "Target search: %s gives the %s bot a median of %s\n", Label(d, v).c_str(), band.bot.c_str(),
                 std::isfinite(median) ? page::Clock(median).c_str() : "not complete");
    // Both limits belong to the band. An infinite median, from a run that did not complete, lies
    // above a finite band.
    if (median >= low && median <= high) found = value;
    return median;
  };

  std::string text;
  // When the low end already hits the band, the high end is not played.
  const std::optional<double> atLo = evaluate(lo);
  if (!atLo) return std::nullopt;
  if (!found && hi > lo) {
    const std::optional<double> atHi = evaluate(hi);
    if (!atHi) return std::nullopt;
    // Equal medians at both ends count as rising.
    const bool rising = *atHi >= *atLo;
    const double below = rising ? *atLo : *atHi, above = rising ? *atHi : *atLo;
    // `found` is tested again because playing the high end may have set it. The else branch then
    // does nothing: its loop does not start and text stays empty.
    if (!found && (below > high || above < low)) {
      text = fmt::format("No value from {} to {} puts the median within the band: it runs from {} to {}.", lo, hi,
                         std::isfinite(below) ? page::Clock(below) : "not complete",
                         std::isfinite(above) ? page::Clock(above) : "not complete");
    } else {
      double a = lo, b = hi;  // the median at `a` lies on one side of the band, at `b` on the other
      // Say the median rises, the ends are 10 and 20, and the band is 480 to 600 seconds. A median
      // of 400 at 15 is too low, so a becomes 15 and the next value is 17.5, or 18 for whole
      // numbers. When the median falls with the value, the same low result moves b instead.
      for (int step = 0; step < steps && !found; ++step) {
        const double mid = Snap((a + b) / 2, whole);
        // Rounding has used up the interval: between 4 and 5 the whole-number middle 4.5 snaps to
        // 5, which was played already.
        if (mid == a || mid == b) break;
        const std::optional<double> m = evaluate(mid);
        if (!m) return std::nullopt;
        ((*m < low) == rising ? a : b) = mid;
      }
      // The count includes the two ends, so it can exceed `steps` by two.
      if (!found) text = fmt::format("After {} values the band lies between {} and {}; no value tried puts the median in it.",
                                     steps_.size(), a, b);
    }
  } else if (!found) {
    text = "The parameter has one value only, and it does not put the median within the band.";
  }

  // Values were played as low end, high end, then middles; sorting puts them in the order
  // SearchResult promises.
  std::sort(played.begin(), played.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  SearchResult r;
  r.variants = Json::array();
  for (auto& [value, result] : played) r.variants.push_back(std::move(result));
  r.target = {{"bot", band.bot}, {"level", level}, {"band", {band.low, band.high}}, {"parameter", p.name},
              {"from", Number(lo, whole)}, {"to", Number(hi, whole)}, {"steps", steps_}, {"found", found.has_value()}};
  if (found) {
    r.target["value"] = Number(*found, whole);
    r.target["variant"] = Id(Number(*found, whole));
  } else {
    r.target["text"] = text;
  }
  return r;
}

}  // namespace tools::sweep
