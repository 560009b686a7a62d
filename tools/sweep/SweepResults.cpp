/*
 * Condenses the run records of a variant into medians per level and bot, judges them against the
 * target bands, and assembles the document that the page is drawn from. VariantResult finds the
 * records by RunName, has Aggregate summarise them and lets Meets decide on each level. Medians
 * are in seconds, and one that is missing or not a number counts as infinitely late.
 */
#include "tools/sweep/SweepResults.h"

#include <limits>

#include "tools/report/Aggregate.h"

namespace tools::sweep {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

double Seconds(const Json& v) { return v.is_number() ? v.get<double>() : kNever; }

const Json* Completion(const Json& bot) {
  for (const Json& m : bot["milestones"])
    if (m["milestone"] == "complete") return &m;
  return nullptr;
}

// A level meets the targets when each bot's median lies in its band and the optimal bot
// is ahead of (or level with) the average one, and that one of the lazy one.
bool Meets(const Definition& d, const Json& bots) {
  std::map<std::string, double> median;
  for (const Json& b : bots) {
    const Json* c = Completion(b);
    const double p50 = c ? Seconds((*c)["p50"]) : kNever;
    median[b["bot"].get<std::string>()] = p50;
    auto band = d.bands.find(b["bot"].get<std::string>());
    // Bands are in minutes, hence the factor 60. An unreached median fails any finite band, and a
    // bot without a band is judged by the order alone.
    if (band != d.bands.end() && !(p50 >= band->second[0] * 60 && p50 <= band->second[1] * 60)) return false;
  }
  const char* order[] = {"optimal", "average", "lazy"};
  double ahead = 0;
  // Bots that didn't play are skipped, so the rest are compared with each other. Medians of 600,
  // 720 and 700 seconds fail, because lazy at 700 is ahead of average at 720; equal ones pass.
  for (const char* bot : order) {
    auto it = median.find(bot);
    if (it == median.end()) continue;
    if (it->second < ahead) return false;
    ahead = it->second;
  }
  return true;
}

}  // namespace

// Serves as the key into the records, so whoever stores them must use the same form, such as
// "level2-average-7".
std::string RunName(int level, const std::string& bot, int seed) {
  return "level" + std::to_string(level) + "-" + bot + "-" + std::to_string(seed);
}

Json VariantResult(const Definition& d, const std::vector<int>& levels, const std::vector<std::string>& bots,
                   const Variant& v, const VariantRecords& records) {
  Json perLevel = Json::array();
  bool all = true;
  for (int level : levels) {
    Json entries = Json::array();
    for (const std::string& bot : bots) {
      std::vector<const Json*> mine;
      for (int seed = 1; seed <= d.seeds; ++seed) {
        auto it = records.find(RunName(level, bot, seed));
        // Seeds without a record are left out, so Aggregate may get fewer than d.seeds entries.
        if (it != records.end()) mine.push_back(&it->second);
      }
      const Json a = Aggregate(mine, d.minutes);
      entries.push_back({{"bot", bot}, {"runs", a["runs"]}, {"completed", a["completed"]}, {"milestones", a["milestones"]}});
    }
    // Has to run before the entries are moved into the level below.
    const bool meets = Meets(d, entries);
    all = all && meets;
    perLevel.push_back({{"level", level}, {"meets", meets}, {"bots", std::move(entries)}});
  }
  return {{"id", v.id}, {"label", Label(d, v)}, {"values", v.values}, {"meets", all}, {"levels", std::move(perLevel)}};
}

// Infinity stands both for a median not reached and for a level or bot that isn't in the result.
double MedianCompletion(const Json& variant, int level, const std::string& bot) {
  for (const Json& l : variant["levels"]) {
    if (l["level"] != level) continue;
    for (const Json& b : l["bots"])
      if (b["bot"] == bot) {
        const Json* c = Completion(b);
        return c ? Seconds((*c)["p50"]) : kNever;
      }
  }
  return kNever;
}

Json SweepDocument(const Definition& d, const std::vector<int>& levels, const std::vector<std::string>& bots,
                   const Json& variants, const Json& target) {
  Json settings = Canonical(d);
  // Replaces the texts from Canonical with the resolved lists, which the page iterates over.
  settings["levels"] = levels;
  settings["bots"] = bots;
  Json doc{{"settings", std::move(settings)}, {"variants", variants}};
  if (!target.is_null()) doc["target"] = target;
  return doc;
}

}  // namespace tools::sweep
