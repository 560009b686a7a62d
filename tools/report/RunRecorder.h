#pragma once
// Records one run of the balance report as it is played: the events with their game time
// (first roe, every sale, upgrade, plot and idle claim, the level completed), gold and each
// roe balance every 5 s, the waits of over a minute with nothing affordable, where the time
// went and, for a run that does not complete, why it stopped getting on. It only watches;
// the run's bot does the playing.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/report/Activity.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
class Land;

namespace tools {

class EconomyLedger;

inline constexpr double kSampleSeconds = 5;
inline constexpr double kLongWaitSeconds = 60;

class RunRecorder {
 public:
  // `level` is the game's level number the run plays; the run is over once it is complete.
  RunRecorder(std::string bot, int reportLevel, int level, uint32_t seed)
      : bot_(std::move(bot)), reportLevel_(reportLevel), level_(level), seed_(seed) {}

  // Call after every frame, once `ledger` has observed it.
  void Observe(engine::Engine& engine, const EconomyLedger& ledger);
  bool complete() const { return complete_; }
  // The run as the report reads it; `end` is the game time the run stopped at.
  nlohmann::ordered_json ToJson(double end) const;

 private:
  void Event(nlohmann::ordered_json e);
  void ObserveWallet(engine::Engine& engine);
  void ObserveShop(engine::Engine& engine);
  void ObservePlots(engine::Engine& engine);
  void ObserveWait(engine::Engine& engine);
  void ObserveLedger(const EconomyLedger& ledger);
  void ObserveField(engine::Engine& engine);
  // Why a run that did not complete stopped getting on: its kind ("no roe", "stuck",
  // "nothing affordable", "slow"), a sentence, when it began and where he stood.
  nlohmann::ordered_json Stall(double end) const;
  void Sample();

  std::string bot_;
  int reportLevel_, level_;
  uint32_t seed_;
  double now_ = 0, last_ = 0;
  bool started_ = false, complete_ = false, firstRoe_ = false;
  std::array<int64_t, 5> balances_{};  // gold, then the four roe kinds
  std::array<int32_t, 3> upgradeLevels_{};
  std::array<int32_t, 3> upgradeCosts_{};
  nlohmann::ordered_json upgradeSteps_ = nlohmann::ordered_json::object();
  struct Plot {
    engine::Ref<Land> land;
    std::string name;
    int32_t price = 0;
    bool bought = false;
  };
  std::vector<Plot> plots_;
  size_t claims_ = 0, completions_ = 0;
  double lastSale_ = -1;  // when roe last went at the roe shop
  double waitFrom_ = -1;  // when nothing became affordable, or negative
  std::vector<std::array<double, 2>> waits_;
  // Where he stands, and since when within a metre of there; the roe left in the fish.
  float atX_ = 0, atZ_ = 0, anchorX_ = 0, anchorZ_ = 0;
  double stillSince_ = 0;
  int64_t fishRoe_ = 0;
  std::vector<nlohmann::ordered_json> events_;
  std::vector<std::array<int64_t, 5>> samples_;
  ActivityClock activity_;
};

// Seconds as the report writes them: to the hundredth.
double Hundredths(double seconds);

}  // namespace tools
