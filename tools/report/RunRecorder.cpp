/*
 * Watches a running game frame by frame and gathers what ToJson later writes out as the run's
 * record. Observe sets the frame's time, then its helpers compare the engine's present state with
 * what was stored on earlier frames and log changes through Event. The order matters: the wait
 * check reads the balances, plots and completion that the wallet, plot and ledger steps have just
 * refreshed. Once the level is complete, later frames are ignored. For an incomplete run, Stall
 * draws its reason from the last known wait, position and roe.
 */
#include "tools/report/RunRecorder.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

#include "tools/autoplay/EconomyLedger.h"
#include "engine/core/Engine.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/Land.h"
#include "game/economy/ToolShop.h"
#include "game/fish/Fish.h"
#include "game/player/Fisherman.h"
#include "tools/report/Readable.h"

namespace tools {
namespace {

using nlohmann::ordered_json;
using QCurrency::CurrencyType;

constexpr double kSaleGapSeconds = 2.5;  // the shop rests 1.5 s between kinds
constexpr float kStillReach = 1.0f;      // moving less than this from a spot is standing there
constexpr double kStuckSeconds = 60;     // ... and this long there, with something to do, is stuck
// Matched by index with the arrays from Levels and Costs, so all three must keep this order.
constexpr std::array<const char*, 3> kUpgrades = {"roller", "container", "productivity"};

ToolShop* Shop(engine::Engine& engine) {
  for (ToolShop* t : engine.ComponentsOfType<ToolShop>())
    if (t->isActiveAndEnabled() && t->shopBrain) return t;
  return nullptr;
}

std::array<int32_t, 3> Levels(const ToolShopBrain& b) { return {b.RollLevel(), b.ContainerLevel(), b.ProductivityLevel()}; }

// A step without a price becomes -1, which callers must rule out before looking for the cheapest.
std::array<int32_t, 3> Costs(const ToolShopBrain& b) {
  const std::optional<int32_t> c[] = {b.RollCost(), b.ContainerCost(), b.ProductivityCost()};
  return {c[0].value_or(-1), c[1].value_or(-1), c[2].value_or(-1)};
}

}  // namespace

// For example 12.3456 becomes 1234.56, rounds to 1235 and comes back as 12.35.
double Hundredths(double seconds) { return std::round(seconds * 100) / 100; }

// Starts the object with "t" and then merges the event's own keys, so the time comes first in the
// ordered output.
void RunRecorder::Event(ordered_json e) {
  ordered_json out{{"t", Hundredths(now_)}};
  out.update(e);
  events_.push_back(std::move(out));
}

void RunRecorder::Observe(engine::Engine& engine, const EconomyLedger& ledger) {
  if (complete_) return;
  now_ = engine.time().time();
  // The first frame has no earlier one to measure from, so it adds no time to the activity clock.
  const double dt = started_ ? now_ - last_ : 0;
  last_ = now_;
  ObserveWallet(engine);
  ObserveShop(engine);
  ObservePlots(engine);
  ObserveLedger(ledger);
  ObserveWait(engine);
  ObserveField(engine);
  activity_.Observe(engine, dt);
  // Set only after the observers have run, because the wallet and field steps take the first frame
  // as their baseline. The sampling that follows catches up by count: sample i stands for i * 5 s,
  // so a jump from 4.9 s to 10.1 s adds two equal samples, for 5 s and 10 s.
  started_ = true;
  while (static_cast<double>(samples_.size()) * kSampleSeconds <= now_) Sample();
}

void RunRecorder::Sample() { samples_.push_back(balances_); }

void RunRecorder::ObserveWallet(engine::Engine&) {
  auto* wallet = QCurrency::CurrencyManager::Instance();
  if (!wallet) return;
  const CurrencyType types[] = {CurrencyType::GOLD, CurrencyType::ROE_0, CurrencyType::ROE_1, CurrencyType::ROE_2,
                                CurrencyType::ROE_3};
  std::array<int64_t, 5> now{};
  for (size_t i = 0; i < now.size(); ++i) now[i] = wallet->GetCount(types[i]);
  // What the wallet holds at the start was not earned in the run, so it becomes the baseline
  // without an event.
  if (!started_) {
    balances_ = now;
    return;
  }
  ordered_json sold = ordered_json::array();
  bool sale = false, collected = false;
  // Starts at 1 to leave out gold, so entry i - 1 of `sold` belongs to balance i.
  for (size_t i = 1; i < now.size(); ++i) {
    sold.push_back(now[i] < balances_[i] ? balances_[i] - now[i] : 0);
    sale = sale || now[i] < balances_[i];
    collected = collected || now[i] > balances_[i];
  }
  if (collected && !firstRoe_) {
    firstRoe_ = true;
    Event({{"event", "first roe"}});
  }
  // The roe shop converts a whole balance at once: the roe goes and the gold comes in the
  // same frame.
  // It takes one kind per stay tick, so the kinds of one visit come a tick apart: they
  // make one sale.
  if (sale) {
    // This is the frame's net change in gold: a purchase in the same frame lowers it, and a net
    // loss is recorded as 0.
    const int64_t gold = std::max<int64_t>(0, now[0] - balances_[0]);
    // Merges only into the newest event, so an upgrade logged in between starts a new sale.
    // Example: 30 of the first kind sold for 30 gold, then 1.5 s later 10 of the second for 20,
    // leave one sale with roe [30, 10, 0, 0] and gold 50, at the time of the first.
    if (lastSale_ >= 0 && now_ - lastSale_ < kSaleGapSeconds && !events_.empty() && events_.back()["event"] == "sale") {
      ordered_json& last = events_.back();
      for (size_t i = 0; i < 4; ++i) last["roe"][i] = last["roe"][i].get<int64_t>() + sold[i].get<int64_t>();
      last["gold"] = last["gold"].get<int64_t>() + gold;
    } else {
      Event({{"event", "sale"}, {"roe", sold}, {"gold", gold}});
    }
    // Moves on with each kind sold, so the gap is measured from the latest one and not from the
    // start of the visit.
    lastSale_ = now_;
  }
  balances_ = now;
}

void RunRecorder::ObserveShop(engine::Engine& engine) {
  ToolShop* shop = Shop(engine);
  if (!shop) return;
  const std::array<int32_t, 3> levels = Levels(*shop->shopBrain), costs = Costs(*shop->shopBrain);
  // An empty `upgradeSteps_` marks the first sight of a shop: the price lists are copied and the
  // levels found become the baseline, without upgrade events.
  if (upgradeSteps_.empty()) {
    const ToolShopBrain& b = *shop->shopBrain;
    upgradeSteps_ = {{"roller", b.rollLevelCosts}, {"container", b.containerLevelCosts},
                     {"productivity", b.productivityCosts}};
  } else {
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i] > upgradeLevels_[i])
        Event({{"event", "upgrade"}, {"upgrade", kUpgrades[i]}, {"level", levels[i]}, {"price", upgradeCosts_[i]}});
  }
  // Stored after the comparison, so on the next frame `upgradeCosts_` still holds the price asked
  // before the level rose, which is the one the event reports.
  upgradeLevels_ = levels;
  upgradeCosts_ = costs;
}

void RunRecorder::ObservePlots(engine::Engine& engine) {
  for (Land* land : engine.ComponentsOfType<Land>()) {
    if (!land->brain) continue;
    bool known = false;
    for (const Plot& p : plots_) known = known || p.land.Get() == land;
    // A plot already unlocked when first seen enters as bought and so gets no event. Its name and
    // price are kept from this moment.
    if (!known) plots_.push_back({engine::Ref<Land>(land), land->gameObject().GetName(), land->Price(), land->brain->isUnlocked});
  }
  for (Plot& p : plots_) {
    if (p.bought || !p.land || !p.land->brain || !p.land->brain->isUnlocked) continue;
    p.bought = true;
    Event({{"event", "plot"}, {"plot", p.name}, {"price", p.price}});
  }
}

void RunRecorder::ObserveLedger(const EconomyLedger& ledger) {
  // `claims_` and `completions_` count the ledger entries already handled, so each is looked at
  // once however many arrive in a frame.
  for (; claims_ < static_cast<size_t>(ledger.claims()); ++claims_) Event({{"event", "claim"}});
  for (; completions_ < ledger.completions().size(); ++completions_) {
    // Completions of other levels are passed over, but still counted as handled.
    if (ledger.completions()[completions_].level != level_) continue;
    Event({{"event", "complete"}});
    complete_ = true;
  }
}

void RunRecorder::ObserveWait(engine::Engine& engine) {
  // Nothing affordable: gold below the price of every upgrade and every plot on sale.
  int32_t cheapest = std::numeric_limits<int32_t>::max();
  if (ToolShop* shop = Shop(engine))
    for (int32_t c : Costs(*shop->shopBrain))
      if (c >= 0) cheapest = std::min(cheapest, c);
  for (const Plot& p : plots_)
    if (p.land && p.land->brain && !p.land->brain->isUnlocked && p.land->brain->isReachable)
      cheapest = std::min(cheapest, p.land->Price());
  // With nothing left on sale `cheapest` keeps its starting maximum, and that is not a wait.
  // Completing the level also ends one.
  const bool waiting = cheapest != std::numeric_limits<int32_t>::max() && balances_[0] < cheapest && !complete_;
  if (waiting && waitFrom_ < 0) waitFrom_ = now_;
  if (!waiting && waitFrom_ >= 0) {
    // Exactly 60 s is not enough: a wait from 100 s to 160 s is dropped, one to 161 s is kept.
    if (now_ - waitFrom_ > kLongWaitSeconds) waits_.push_back({Hundredths(waitFrom_), Hundredths(now_)});
    waitFrom_ = -1;
  }
}

void RunRecorder::ObserveField(engine::Engine& engine) {
  fishRoe_ = 0;
  for (Fish* f : engine.ComponentsOfType<Fish>())
    if (f->isActiveAndEnabled()) fishRoe_ += f->RoeCount();
  Fisherman* fisherman = engine.FindObjectOfType<Fisherman>();
  if (!fisherman) return;
  const engine::Vec3 at = fisherman->transform().position();
  atX_ = at.x;
  atZ_ = at.z;
  // Distance is taken from the anchor and not from the last frame, so slow walking counts too:
  // steps of 0.3 in one direction move the anchor on the fourth, at 1.2. Pacing about within 1.0
  // of it still counts as standing.
  if (!started_ || std::hypot(atX_ - anchorX_, atZ_ - anchorZ_) > kStillReach) {
    anchorX_ = atX_;
    anchorZ_ = atZ_;
    stillSince_ = now_;
  }
}

// The first matching reason wins, so the order runs from the most specific to the fallback. "no
// roe" comes before "stuck" because someone with nothing to sell or collect may well be standing
// still too.
ordered_json RunRecorder::Stall(double end) const {
  const int64_t held = balances_[1] + balances_[2] + balances_[3] + balances_[4];
  const bool waiting = waitFrom_ >= 0;
  const ordered_json at = {std::round(double(atX_) * 10) / 10, std::round(double(atZ_) * 10) / 10};
  auto stall = [&](const char* kind, double since, std::string text) {
    return ordered_json{{"kind", kind}, {"since", Hundredths(since)}, {"at", at}, {"text", std::move(text)}};
  };
  // All three are needed: roe still carried or left in the fish could yet be turned into gold.
  if (waiting && held == 0 && fishRoe_ == 0)
    return stall("no roe", waitFrom_,
                 fmt::format("no roe: nothing affordable, none carried and none left in the fish since {}", Duration(waitFrom_)));
  if (end - stillSince_ >= kStuckSeconds)
    return stall("stuck", stillSince_,
                 fmt::format("stuck at ({:.1f}, {:.1f}) since {}, with {} roe in the fish and {} carried", atX_, atZ_,
                             Duration(stillSince_), WithThousands(fishRoe_), WithThousands(held)));
  if (waiting)
    return stall("nothing affordable", waitFrom_,
                 fmt::format("nothing affordable since {}, with {} roe in the fish and {} carried", Duration(waitFrom_),
                             WithThousands(fishRoe_), WithThousands(held)));
  return stall("slow", end, "still getting on when the time ran out");
}

ordered_json RunRecorder::ToJson(double end) const {
  ordered_json gold = ordered_json::array(), roe = ordered_json::array();
  for (const auto& s : samples_) {
    gold.push_back(s[0]);
    roe.push_back({s[1], s[2], s[3], s[4]});
  }
  ordered_json time = ordered_json::object();
  // The index is cast to Activity, so `kActivityNames` must follow the order of that enum.
  for (size_t i = 0; i < kActivityNames.size(); ++i)
    time[kActivityNames[i]] = Hundredths(activity_.seconds(static_cast<Activity>(i)));
  ordered_json waits = ordered_json::array();
  for (const auto& w : waits_) waits.push_back({w[0], w[1]});
  // A wait still open at the end was not stored by ObserveWait, so it is closed here at `end`,
  // under the same limit.
  if (waitFrom_ >= 0 && end - waitFrom_ > kLongWaitSeconds) waits.push_back({Hundredths(waitFrom_), Hundredths(end)});
  return {{"level", reportLevel_},
          {"bot", bot_},
          {"seed", seed_},
          {"end", Hundredths(end)},
          {"completed", complete_},
          {"plots", plots_.size()},
          {"events", events_},
          {"samples", {{"every", kSampleSeconds}, {"gold", gold}, {"roe", roe}}},
          {"time", time},
          {"waits", waits},
          {"upgrades", upgradeSteps_},
          {"stall", complete_ ? ordered_json(nullptr) : Stall(end)}};
}

}  // namespace tools
