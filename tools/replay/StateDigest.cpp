/*
 * Takes a compact picture of a running game and puts the differences between two such pictures
 * into words. Read looks up the live objects in the engine for the readable values and folds the
 * positions of active objects outside the UI into one hash. Floats are compared by their bits,
 * since a replay has to reach the same state exactly, not nearly.
 */
#include "tools/replay/StateDigest.h"

#include <fmt/format.h>


#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/math/FloatBits.h"
#include "engine/ui/Canvas.h"
#include "game/currency/CurrencyManager.h"
#include "game/economy/Land.h"
#include "game/fish/Fish.h"
#include "game/frame/LevelManager.h"
#include "game/player/Fisherman.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"

namespace tools::replay {
namespace {

using QCurrency::CurrencyType;

// FNV-1a over 32-bit words.
void Mix(uint32_t& hash, uint32_t word) {
  // Bytes go in from the lowest up, by shifts, so the machine's byte order does not matter:
  // 0x11223344 is mixed as 44, 33, 22, 11.
  for (int i = 0; i < 4; ++i) {
    hash ^= (word >> (8 * i)) & 0xffu;
    hash *= 16777619u;
  }
}

const char* CurrencyName(size_t type) {
  // The index is a slot in balances, so this order must match the currency loop in Read.
  static const char* const kNames[] = {"gold", "roe of kind 0", "roe of kind 1", "roe of kind 2", "roe of kind 3"};
  return type < std::size(kNames) ? kNames[type] : "a currency";
}

// Nine significant digits tell any two different finite floats apart, so places that differ do not
// print alike.
std::string Place(engine::Vec3 p) { return fmt::format("({:.9g}, {:.9g}, {:.9g})", p.x, p.y, p.z); }

}  // namespace

StateDigest StateDigest::Read(engine::Engine& engine, int64_t frame, int64_t second) {
  StateDigest d;
  d.frame = frame;
  d.second = second;
  d.level = QuendoLibrary::LevelManager::Level();
  // Without a wallet the balances stay 0, so a missing one looks the same as an empty one.
  if (auto* wallet = QCurrency::CurrencyManager::Instance()) {
    size_t i = 0;
    // i is not checked against the array, so this list may not grow past kBalances.
    for (CurrencyType t : {CurrencyType::GOLD, CurrencyType::ROE_0, CurrencyType::ROE_1, CurrencyType::ROE_2, CurrencyType::ROE_3})
      d.balances[i++] = wallet->GetCount(t);
  }
  if (RoeContainer* container = RoeContainer::instance()) d.containerFill = container->fillPercent;
  if (Fisherman* f = engine.FindObjectOfType<Fisherman>()) {
    d.fisherman = true;
    d.fishermanAt = f->transform().position();
  }
  for (Land* land : engine.ComponentsOfType<Land>())
    if (land->brain && land->brain->isUnlocked) ++d.plotsBought;
  for (Fish* f : engine.ComponentsOfType<Fish>())
    if (f->isActiveAndEnabled()) ++d.fish;
  for (Roe* r : engine.ComponentsOfType<Roe>()) {
    if (!r->isActiveAndEnabled()) continue;
    // Collected is tested first: a roe with both flags counts only as flying, and one with neither
    // is not counted.
    if (r->isCollected)
      ++d.roeFlying;
    else if (r->isCollectable)
      ++d.roeOnGround;
  }
  uint32_t hash = 2166136261u;
  // The UI is left out: where a label over the level stands follows what the renderer
  // measured, which a window and a headless run do differently, and the UI is not play.
  const engine::SceneObject* last = nullptr;
  // The hash depends on the order of this walk: the same positions met in another order give
  // another value.
  for (engine::Component* c : engine.components()) {
    // Skips further components of the object just handled, so its position is mixed once for a run
    // of them. Setting last before the canvas test also spares a UI object's other components the
    // search through its parents.
    if (!c || !c->isActiveAndEnabled() || &c->gameObject() == last) continue;
    last = &c->gameObject();
    if (last->GetComponentInParent<engine::Canvas>()) continue;
    const engine::Vec3 p = c->transform().position();
    Mix(hash, engine::BitsOf(p.x));
    Mix(hash, engine::BitsOf(p.y));
    Mix(hash, engine::BitsOf(p.z));
  }
  d.objects = hash;
  return d;
}

std::vector<std::string> StateDigest::Differences(const StateDigest& r, const StateDigest& n) {
  std::vector<std::string> out;
  auto number = [&](const std::string& what, int64_t a, int64_t b) {
    if (a != b) out.push_back(fmt::format("{} {} (recorded) but {} (now)", what, a, b));
  };
  number("level", r.level, n.level);
  for (size_t t = 0; t < StateDigest::kBalances; ++t) number(CurrencyName(t), r.balances[t], n.balances[t]);
  if (engine::BitsOf(r.containerFill) != engine::BitsOf(n.containerFill))
    out.push_back(fmt::format("container {:.9g} full (recorded) but {:.9g} (now)", r.containerFill, n.containerFill));
  // With no fisherman on either side both places are still the default from Read, so the second
  // branch finds nothing.
  if (r.fisherman != n.fisherman)
    out.push_back(r.fisherman ? "the fisherman was there (recorded) but is not (now)" : "the fisherman was not there (recorded) but is (now)");
  else if (engine::BitsOf(r.fishermanAt.x) != engine::BitsOf(n.fishermanAt.x) || engine::BitsOf(r.fishermanAt.y) != engine::BitsOf(n.fishermanAt.y) ||
           engine::BitsOf(r.fishermanAt.z) != engine::BitsOf(n.fishermanAt.z))
    out.push_back("the fisherman at " + Place(r.fishermanAt) + " (recorded) but " + Place(n.fishermanAt) + " (now)");
  number("plots bought", r.plotsBought, n.plotsBought);
  number("fish", r.fish, n.fish);
  number("roe on the ground", r.roeOnGround, n.roeOnGround);
  number("roe flying", r.roeFlying, n.roeFlying);
  // The hash is reported only when nothing readable differs: a moved fisherman would usually
  // change it too, and the two numbers would add nothing a person can use.
  if (out.empty() && r.objects != n.objects)
    out.push_back(fmt::format("the positions of other objects (hash {:08x} recorded, {:08x} now)", r.objects, n.objects));
  return out;
}

}  // namespace tools::replay
