/*
 * Builds the closing text of a run from the live engine objects and, when one is given, the
 * ledger. Format writes the head and then appends the economy and field parts, the economy part
 * adding the milestones at its end, so the order of the calls is the order of the lines. Where an
 * object such as the wallet, container or fisherman is absent, its line is left out. The only
 * stored state is the start time taken at construction, so the object has to be created where the
 * measured run begins.
 */
#include "app/RunSummary.h"

#include <fmt/format.h>

#include "tools/autoplay/EconomyLedger.h"
#include "tools/report/Readable.h"
#include "engine/core/Engine.h"
#include "game/economy/Land.h"
#include "game/economy/ToolShop.h"
#include "game/currency/CurrencyManager.h"
#include "game/fish/Fish.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"
#include "game/roe/Roe.h"
#include "game/roe/ContainerBrain.h"
#include "game/roe/RoeContainer.h"

namespace app {

using tools::At;
using tools::Duration;
using tools::WithThousands;


std::string RunSummary::Format(engine::Engine& engine, int64_t frames, const EconomyLedger* ledger) const {
  using QCurrency::CurrencyType;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  const double game = engine.time().time();
  std::string out = "Roe Roller run\n";
  out += fmt::format("  frames     {} ({:.1f} s of game time in {:.2f} s", WithThousands(frames), game, wall);
  // Both times must be above zero, which also keeps the division valid. For example, 3600 s of
  // game time in 12 s gives "300.0x real time".
  if (wall > 0.0 && game > 0.0) out += fmt::format(", {:.1f}x real time", game / wall);
  out += ")\n";
  out += fmt::format("  level      {}\n", QuendoLibrary::LevelManager::Level());
  if (auto* wallet = QCurrency::CurrencyManager::Instance()) {
    out += fmt::format("  gold       {}\n", WithThousands(wallet->GetCount(CurrencyType::GOLD)));
    out += fmt::format("  roe        {} / {} / {} / {} (kinds 0 to 3)\n",
                       WithThousands(wallet->GetCount(CurrencyType::ROE_0)),
                       WithThousands(wallet->GetCount(CurrencyType::ROE_1)),
                       WithThousands(wallet->GetCount(CurrencyType::ROE_2)),
                       WithThousands(wallet->GetCount(CurrencyType::ROE_3)));
  }
  if (RoeContainer* container = RoeContainer::instance(); container && container->brain) {
    // `fillPercent` is scaled by 100 here, so a stored 0.5 prints as "50 % full".
    out += fmt::format("  container  {:.0f} % full (capacity {}, level {})\n", container->fillPercent * 100.0f,
                       container->brain->Capacity(), container->brain->Level());
  }
  out += FormatEconomy(engine, ledger);
  out += FormatField(engine);
  return out;
}

std::string RunSummary::FormatEconomy(engine::Engine& engine, const EconomyLedger* ledger) {
  std::string out;
  if (ledger) {
    out += fmt::format("  earned     {} gold, spent {}\n", WithThousands(ledger->goldEarned()),
                       WithThousands(ledger->goldSpent()));
    // A negative time stands for an event that did not happen: -1 gives "never", while 0 still
    // counts and gives "at 0.0 s".
    auto at = [](double t) { return t < 0 ? std::string("never") : fmt::format("at {:.1f} s", t); };
    out += fmt::format("  first      gold {}, purchase {}\n", at(ledger->firstEarned()), at(ledger->firstSpent()));
    out += fmt::format("  roe sold   {} / {} / {} / {} (kinds 0 to 3)\n", WithThousands(ledger->roeSold(0)),
                       WithThousands(ledger->roeSold(1)), WithThousands(ledger->roeSold(2)),
                       WithThousands(ledger->roeSold(3)));
  }
  if (ToolShop* tools = engine.FindObjectOfType<ToolShop>(true); tools && tools->shopBrain) {
    const ToolShopBrain& b = *tools->shopBrain;
    out += fmt::format("  upgrades   roller {}, container {}, productivity {}\n", b.RollLevel(), b.ContainerLevel(),
                       b.ProductivityLevel());
  }
  int plots = 0, bought = 0;
  for (Land* land : engine.ComponentsOfType<Land>()) {
    // Land without a brain counts neither as a plot nor as bought. Five lands, one of them without
    // a brain and two unlocked, print as "2 of 4 plots bought".
    if (!land->brain) continue;
    ++plots;
    if (land->brain->isUnlocked) ++bought;
  }
  if (plots > 0) out += fmt::format("  land       {} of {} plots bought\n", bought, plots);
  // The ledger is tested again instead of using the block above, because lines appear in the order
  // they are appended and these follow the upgrades and land.
  if (ledger) out += fmt::format("  claims     {} from the idle fisherman\n", WithThousands(ledger->claims()));
  if (ledger) out += FormatMilestones(*ledger);
  return out;
}

std::string RunSummary::FormatMilestones(const EconomyLedger& ledger) {
  std::string out = fmt::format("  milestone  first roe {}, first sale {}, first upgrade {}\n", At(ledger.firstRoe()),
                                At(ledger.firstSale()), At(ledger.firstUpgrade()));
  for (const EconomyLedger::PlotBought& p : ledger.plots())
    out += fmt::format("  plot       level {} \"{}\" {}\n", p.level, p.name, At(p.at));
  for (const EconomyLedger::LevelCompleted& c : ledger.completions()) {
    out += fmt::format("  complete   level {} {}", c.level, At(c.at));
    // A negative play time drops this part and the line ends after the completion time; zero is
    // still shown.
    if (c.played >= 0) out += fmt::format(", {} of play", Duration(c.played));
    out += "\n";
  }
  return out;
}

std::string RunSummary::FormatField(engine::Engine& engine) {
  std::string out;
  std::vector<Fish*> fish = engine.FindObjectsOfType<Fish>();
  int64_t held = 0;
  for (Fish* f : fish) held += f->RoeCount();
  out += fmt::format("  fish       {} ({} roe left in them)\n", WithThousands(int64_t(fish.size())), WithThousands(held));
  int64_t waiting = 0, flying = 0;
  for (Roe* r : engine.FindObjectsOfType<Roe>()) {
    // The order matters: a roe with both flags set counts only as flying, and one with neither
    // flag is in neither total. Of 10 roe, 3 collected and 5 merely collectable print as 5 on the
    // ground and 3 flying.
    if (r->isCollected)
      ++flying;
    else if (r->isCollectable)
      ++waiting;
  }
  out += fmt::format("  roe out    {} on the ground, {} flying into the container\n", WithThousands(waiting),
                     WithThousands(flying));
  if (Fisherman* fisherman = engine.FindObjectOfType<Fisherman>()) {
    engine::Vec3 p = fisherman->transform().position();
    // Only x and z are printed, the two ground axes; the height is left out.
    out += fmt::format("  fisherman  at ({:.2f}, {:.2f})\n", p.x, p.z);
  }
  return out;
}

}  // namespace app
