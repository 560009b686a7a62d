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

namespace app {

class EconomyLedger;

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

// 1234567 -> "1,234,567".
std::string WithThousands(int64_t value);
// 754.2 -> "12:34" (minutes and seconds).
std::string Duration(double seconds);
// A moment of game time: "at 12.5 s", "at 754.2 s (12:34)", or "never" when negative.
std::string At(double seconds);

}  // namespace app
