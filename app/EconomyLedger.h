#pragma once
// What a run did with its money: gold earned and spent, roe sold per kind, and the idle
// fishermen's claims. It watches the wallet's balances and the idle fishermen from the
// outside, so it counts the same in played and scripted runs.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Engine;
}
class IdleFisherman;

namespace app {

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

 private:
  void Watch(engine::Engine& engine);
  void Changed(size_t balance);

  bool watching_ = false;
  std::array<int32_t, 5> last_{};  // gold and the four roe balances, as last seen
  int64_t goldEarned_ = 0, goldSpent_ = 0, claims_ = 0;
  double firstEarned_ = -1, firstSpent_ = -1;
  std::array<int64_t, 4> roeSold_{};
  struct Watched {
    engine::Ref<IdleFisherman> idle;
    bool ready = false;
  };
  std::vector<Watched> idle_;
  engine::Engine* engine_ = nullptr;
};

}  // namespace app
