#pragma once
// Finds, for a sweep of one parameter, the value that puts one bot's median completion of
// one level within a band: it plays the two ends of the parameter's values and then halves
// the interval between a value whose median lies below the band and one whose median lies
// above it, each value a variant played over every seed. It takes the median to rise or fall
// steadily with the value, as it does with prices, capacities and forces.
#include <optional>
#include <string>
#include <vector>

#include "tools/sweep/SweepOptions.h"
#include "tools/sweep/VariantPlayer.h"

namespace tools::sweep {

struct SearchResult {
  Json target;    // the search as sweep.json holds it: band, steps, found, value
  Json variants;  // every variant played, in the order of their values
};

// None when a batch could not be played (with the reasons in `errors`).
std::optional<SearchResult> SearchTarget(const SweepPlan& plan, const TargetBand& band, int steps, VariantPlayer& player,
                                         std::vector<std::string>& errors);

// Why the sweep file cannot be searched with --target (one parameter with numbers, one
// level, the bot among the sweep's bots), or empty.
std::string SearchableReason(const SweepPlan& plan, const TargetBand& band);

}  // namespace tools::sweep
