#pragma once
// What a sweep found, as sweep.json holds it: per variant and level each bot's runs,
// completions and milestones (P50 and P90, as the report aggregates them), and whether the
// variant meets the targets. Nothing in it depends on where or how fast the runs were played.
#include <map>
#include <string>
#include <vector>

#include "tools/sweep/SweepDefinition.h"

namespace tools::sweep {

// The runs' records of one variant, keyed by "level2-lazy-1".
using VariantRecords = std::map<std::string, Json>;

std::string RunName(int level, const std::string& bot, int seed);

// The variant's entry: id, label, values, per level the bots' aggregates and "meets".
Json VariantResult(const Definition& definition, const std::vector<int>& levels, const std::vector<std::string>& bots,
                   const Variant& variant, const VariantRecords& records);

// A bot's median completion in one level of a variant's entry, in seconds (infinity when
// the median run did not complete).
double MedianCompletion(const Json& variantResult, int level, const std::string& bot);

// sweep.json: the settings and every variant's entry; `target` is the search, or null.
Json SweepDocument(const Definition& definition, const std::vector<int>& levels, const std::vector<std::string>& bots,
                   const Json& variants, const Json& target);

}  // namespace tools::sweep
