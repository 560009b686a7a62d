/*
 * Turns the aggregated figures of one level into a list of warnings, each with a kind, a bot and a
 * sentence. PaceWarnings takes the bots in the order given and runs the per-bot checks on each,
 * then looks for unbought upgrades across all of them. The checks append to one shared array and
 * add nothing when there is nothing to report, so the result can be empty.
 */
#include "tools/report/Warnings.h"

#include <fmt/format.h>

#include "tools/report/Readable.h"
#include "tools/report/PageParts.h"

namespace tools {
namespace {

Json Warning(const std::string& kind, const std::string& bot, std::string text) {
  return {{"kind", kind}, {"bot", bot}, {"text", std::move(text)}};
}

void Waits(const std::string& bot, const Json& a, Json& out) {
  const int runs = a["waits"]["runs"].get<int>();
  if (runs == 0) return;
  out.push_back(Warning("wait", bot,
                        fmt::format("{}: {} of {} runs waited over a minute with nothing affordable (the longest {} from {})",
                                    bot, runs, a["runs"].get<int>(), page::Clock(a["waits"]["longest"].get<double>()),
                                    page::Clock(a["waits"]["at"].get<double>()))));
}

void Incomplete(const std::string& level, const std::string& bot, const Json& a, int minutes, Json& out) {
  // With 20 runs of which 17 completed, `missed` is 3.
  const int runs = a["runs"].get<int>(), missed = runs - a["completed"].get<int>();
  if (missed == 0) return;
  out.push_back(Warning("incomplete", bot,
                        fmt::format("{}: {} of {} runs did not complete {} in {} minutes", bot, missed, runs, level, minutes)));
}

// Milestones whose P90 is more than kSpreadLimit times the P50, and, in one line, those whose
// P90 was never reached while the P50 was.
void Spread(const std::string& bot, const Json& a, Json& out) {
  std::vector<std::string> unreached;
  for (const Json& m : a["milestones"]) {
    // Without a positive P50 there is no ratio to form, and this also keeps the division below
    // from dividing by zero.
    if (!m["p50"].is_number() || m["p50"].get<double>() <= 0) continue;
    const double p50 = m["p50"].get<double>();
    const std::string name = m["milestone"].get<std::string>();
    if (m["p90"].is_null()) {
      unreached.push_back(fmt::format("{} (P50 {})", name, page::Clock(p50)));
      continue;
    }
    const double ratio = m["p90"].get<double>() / p50;
    // The limit itself passes: with a P50 of 120 s, a P90 of 360 s is exactly 3 and stays quiet,
    // while 400 s is reported as 3.3 times.
    if (ratio > kSpreadLimit)
      out.push_back(Warning("spread", bot,
                            fmt::format("{}: {} P90 {} is {:.1f} times its P50 {}", bot, name,
                                        page::Clock(m["p90"].get<double>()), ratio, page::Clock(p50))));
  }
  if (unreached.empty()) return;
  std::string list;
  // Joins the names as a sentence would: three of them read "A, B and C", two "A and B".
  for (size_t i = 0; i < unreached.size(); ++i) list += (i == 0 ? "" : i + 1 == unreached.size() ? " and " : ", ") + unreached[i];
  out.push_back(Warning("spread", bot, fmt::format("{}: the P90 of {} is not reached in the run", bot, list)));
}

void Unbought(const Json& bots, Json& out) {
  if (bots.empty()) return;
  // The first bot's aggregate supplies the upgrade kinds and prices for the level, so the other
  // bots' aggregates must hold the same kinds.
  for (const auto& [kind, first] : bots[0]["aggregate"]["upgrades"].items()) {
    if (first["price"].is_null()) continue;  // the level's shop does not offer it
    int buyers = 0;
    for (const Json& b : bots) buyers += b["aggregate"]["upgrades"][kind]["runs"].get<int>();
    if (buyers == 0)
      out.push_back(Warning("unbought", "",
                            fmt::format("nobody bought the {} upgrade (its first step costs {} gold)", kind,
                                        WithThousands(first["price"].get<int64_t>()))));
  }
}

}  // namespace

Json PaceWarnings(const std::string& levelName, const Json& bots, int minutes) {
  Json out = Json::array();
  for (const Json& b : bots) {
    const std::string bot = b["bot"].get<std::string>();
    Waits(bot, b["aggregate"], out);
    Incomplete(levelName, bot, b["aggregate"], minutes, out);
    Spread(bot, b["aggregate"], out);
  }
  Unbought(bots, out);
  return out;
}

}  // namespace tools
