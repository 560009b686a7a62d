#pragma once
// What a run did with its money: gold earned and spent, roe sold per kind, and the idle
// fishermen's claims; and when the milestones of play happened (first roe, first sale,
// first upgrade, each plot bought, each level completed). It watches the wallet's balances and the idle fishermen from the
// outside, so it counts the same in played and scripted runs.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
class IdleFisherman;
class Land;
class ToolShop;

namespace tools {

class EconomyLedger {
 public:
  EconomyLedger() = default;
  EconomyLedger(const EconomyLedger&) = delete;
  EconomyLedger& operator=(const EconomyLedger&) = delete;
  ~EconomyLedger();

  // Call after every frame.
  void Observe(engine::Engine& engine);

  int64_t goldEarned() const { return goldEarned_; }
  int64_t goldSpent() const { return goldSpent_; }
  // Roe of kind 0 to 3 that left the wallet (sold at the roe shop).
  int64_t roeSold(int kind) const { return roeSold_[static_cast<size_t>(kind)]; }
  int64_t claims() const { return claims_; }
  // Game time of the first gold earned and the first gold spent; negative until then.
  double firstEarned() const { return firstEarned_; }
  double firstSpent() const { return firstSpent_; }
  // Game time of the first roe collected, the first roe sold and the first tool upgrade.
  double firstRoe() const { return firstRoe_; }
  double firstSale() const { return firstSale_; }
  double firstUpgrade() const { return firstUpgrade_; }

  struct PlotBought {
    int level = 0;
    std::string name;
    double at = 0;
  };
  struct LevelCompleted {
    int level = 0;
    double at = 0;
    double played = -1;  // since the level's first press; negative when that was not seen
  };
  const std::vector<PlotBought>& plots() const { return plots_; }
  const std::vector<LevelCompleted>& completions() const { return completions_; }

 private:
  void Watch(engine::Engine& engine);
  void Changed(size_t balance);
  void ObserveIdle(engine::Engine& engine);
  void ObservePlots(engine::Engine& engine);
  void ObserveUpgrades(engine::Engine& engine);
  void LevelStarted(int level);
  void LevelComplete(int level);
  double Now() const;

  bool watching_ = false;
  std::array<int32_t, 5> last_{};  // gold and the four roe balances, as last seen
  int64_t goldEarned_ = 0, goldSpent_ = 0, claims_ = 0;
  double firstEarned_ = -1, firstSpent_ = -1;
  double firstRoe_ = -1, firstSale_ = -1, firstUpgrade_ = -1;
  double levelStarted_ = -1;
  std::vector<PlotBought> plots_;
  std::vector<LevelCompleted> completions_;
  std::array<int64_t, 4> roeSold_{};
  struct Watched {
    engine::Ref<IdleFisherman> idle;
    bool ready = false;
  };
  std::vector<Watched> idle_;
  struct WatchedPlot {
    engine::Ref<Land> land;
    bool bought = false;
  };
  std::vector<WatchedPlot> lands_;
  struct WatchedShop {
    engine::Ref<ToolShop> shop;
    int levels = 0;  // roller, container and productivity levels together
  };
  std::vector<WatchedShop> shops_;
  engine::Engine* engine_ = nullptr;
};

}  // namespace tools
