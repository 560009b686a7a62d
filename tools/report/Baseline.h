#pragma once
// The report's figures kept as a baseline (--write-baseline) and compared with one
// (--check): a figure drifted when it moved by more than the tolerance relative to the
// baseline, or was reached in one and not in the other.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/report/Aggregate.h"

namespace tools {

// `settings` are the report's levels, bots, seeds and minutes: a baseline only compares with
// a report made the same way.
bool WriteBaseline(const std::filesystem::path& path, const Json& settings, const Json& figures, std::string& error);

struct Drift {
  std::string figure;
  Json baseline, now;
  std::string text;  // "figure: baseline 604.2, now 650 (+7.6 %)"
};

// The figures of the baseline at `path`, or none with `error` set when it cannot be read or
// was made with other settings. Read before any run, so a wrong baseline costs nothing.
std::optional<Json> ReadBaseline(const std::filesystem::path& path, const Json& settings, std::string& error);

// The figures that moved from `baseline` by more than `tolerance`, or that only one side has.
std::vector<Drift> Drifted(const Json& baseline, const Json& figures, double tolerance);

}  // namespace tools
