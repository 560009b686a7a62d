#pragma once
// The readable report a run prints when it ends: how long it ran, the level, the
// balances, the container, what the run earned and bought (gold, roe sold, upgrades, plots,
// claims), when the milestones of play happened, and what is left in the field (fish, roe, the fisherman).
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace tools {
class EconomyLedger;
}

namespace app {

using tools::EconomyLedger;

class RunSummary {
 public:
  RunSummary() : started_(std::chrono::steady_clock::now()) {}
  // The report, lines ending in '\n'. Call before the engine shuts down.
  std::string Format(engine::Engine& engine, int64_t frames, const EconomyLedger* ledger = nullptr) const;

 private:
  static std::string FormatEconomy(engine::Engine& engine, const EconomyLedger* ledger);
  static std::string FormatMilestones(const EconomyLedger& ledger);
  static std::string FormatField(engine::Engine& engine);
  std::chrono::steady_clock::time_point started_;
};

}  // namespace app
