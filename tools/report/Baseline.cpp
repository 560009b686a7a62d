/*
 * Saves figures together with the settings they were made with, and later compares new figures
 * against them. ReadBaseline hands out the figures only when the stored settings equal the current
 * ones, so Drifted can match figures purely by name. Compare judges one pair and yields nothing
 * when the pair agrees.
 */
#include "tools/report/Baseline.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/io/FileIO.h"

namespace tools {
namespace {

constexpr size_t kMaxBytes = 4 * 1024 * 1024;

std::string Shown(const Json& v) {
  if (v.is_null()) return "not reached";
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number()) return fmt::format("{:.1f}", v.get<double>());
  return "missing";
}

std::optional<Drift> Compare(const std::string& figure, const Json& was, const Json& now, double tolerance) {
  Drift d{figure, was, now, {}};
  if (was.is_number() && now.is_number()) {
    const double a = was.get<double>(), b = now.get<double>();
    // The change is relative to the baseline's size: 604.2 to 650 is 45.8 / 604.2, or +7.6 %,
    // which drifts at a tolerance of 0.05 but not at 0.1. From a baseline of 0, any other value is
    // an infinite change and exceeds every finite tolerance.
    const double change = a != 0 ? (b - a) / std::fabs(a) : (b == 0 ? 0 : INFINITY);
    if (std::fabs(change) <= tolerance) return std::nullopt;
    const std::string relative = std::isfinite(change) ? fmt::format("{:+.1f} %", change * 100) : "from 0";
    d.text = fmt::format("{}: baseline {}, now {} ({})", figure, Shown(was), Shown(now), relative);
    return d;
  }
  // Reached here when at least one side is not a number. Null on both sides means neither reached
  // it, which is no drift; null against a number is.
  if (was == now) return std::nullopt;
  d.text = fmt::format("{}: baseline {}, now {}", figure, Shown(was), Shown(now));
  return d;
}

}  // namespace

bool WriteBaseline(const std::filesystem::path& path, const Json& settings, const Json& figures, std::string& error) {
  const Json baseline{{"settings", settings}, {"figures", figures}};
  return engine::fileio::WriteTextAtomic(path, baseline.dump(2) + "\n", &error);
}

std::optional<Json> ReadBaseline(const std::filesystem::path& path, const Json& settings, std::string& error) {
  engine::fileio::ReadResult read = engine::fileio::ReadFile(path, kMaxBytes, engine::fileio::Links::Follow);
  if (!read.ok()) {
    error = read.error;
    return std::nullopt;
  }
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // test catches.
  Json baseline = Json::parse(read.text, nullptr, false);
  if (baseline.is_discarded() || !baseline.is_object() || !baseline.contains("figures") ||
      !baseline["figures"].is_object() || !baseline.contains("settings")) {
    error = path.string() + " is not a baseline of the balance report (written by --write-baseline)";
    return std::nullopt;
  }
  if (baseline["settings"] != settings) {
    error = path.string() + " was written with " + baseline["settings"].dump() + "; this report uses " +
            settings.dump() + ". Run the check with the baseline's settings, or write a new baseline";
    return std::nullopt;
  }
  return baseline["figures"];
}

std::vector<Drift> Drifted(const Json& baseline, const Json& figures, double tolerance) {
  std::vector<Drift> drifted;
  // A string equals neither a number nor null, so a figure absent on one side cannot pass for one
  // that was not reached.
  const Json missing = "missing";
  for (const auto& [figure, was] : baseline.items())
    if (auto d = Compare(figure, was, figures.contains(figure) ? figures[figure] : missing, tolerance)) drifted.push_back(*d);
  // The first loop covers every figure of the baseline, so this one adds only names the baseline
  // lacks and no figure is listed twice.
  for (const auto& [figure, now] : figures.items())
    if (!baseline.contains(figure)) drifted.push_back({figure, missing, now, figure + ": not in the baseline, now " + Shown(now)});
  return drifted;
}

}  // namespace tools
