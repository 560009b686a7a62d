// The saved-file loader: any bytes in a saved file load as safe values or are refused,
// never a crash, and what loaded saves and reads back the same. The first byte picks the
// asset kind; the rest is the file.
#include <cmath>

#include "engine/data/JsonSerializer.h"
#include "engine/data/ResourceResolver.h"
#include "fuzz/support/FuzzWorld.h"
#include "game/currency/CurrencyData.h"
#include "game/economy/LandBrain.h"
#include "game/fish/RollBrain.h"
#include "game/roe/ContainerBrain.h"

using fuzzing::FuzzWorld;
using fuzzing::Require;

namespace {

template <class T>
std::shared_ptr<T> Authored(const char* name) {
  auto asset = std::make_shared<T>();
  asset->SetName(name);
  if constexpr (std::is_same_v<T, RollBrain>) {
    asset->forceOffset = 0.05f;
    asset->forces = {3, 4, 6, 8, 10};
  } else if constexpr (std::is_same_v<T, ContainerBrain>) {
    asset->capacities = {10, 20, 35, 50, 75};
  } else if constexpr (std::is_same_v<T, LandBrain>) {
    asset->currency.Restore(QCurrency::CurrencyType::GOLD, 40);
  }
  return asset;
}

void CheckMeaning(RollBrain& r) {
  Require(std::isfinite(r.forceOffset), "RollBrain.forceOffset finite");
  Require(!r.forces.empty() && r.level >= 0 && static_cast<size_t>(r.level) < r.forces.size(), "RollBrain.level");
  for (float f : r.forces) Require(std::isfinite(f) && f > 0, "RollBrain.forces positive");
}
void CheckMeaning(ContainerBrain& c) {
  Require(c.Capacity() > 0, "ContainerBrain capacity positive");
  Require(c.level >= 0 && static_cast<size_t>(c.level) < c.capacities.size(), "ContainerBrain.level");
}
void CheckMeaning(QCurrency::CurrencyData& d) {
  // A saved list wins with its length: at least the five authored kinds, entry k of kind k.
  Require(d.CurrencyCount() >= 5, "CurrencyData holds the five authored kinds");
  for (int k = 0; k < static_cast<int>(d.CurrencyCount()); ++k) {
    QCurrency::Currency* balance = d.GetCurrency(static_cast<QCurrency::CurrencyType>(k));
    Require(balance->Type() == static_cast<QCurrency::CurrencyType>(k), "CurrencyData entry k is kind k");
    Require(balance->Count() >= 0, "CurrencyData balances not below 0");
  }
}
void CheckMeaning(LandBrain& l) {
  Require(l.currency.Type() == QCurrency::CurrencyType::GOLD, "LandBrain price in its authored currency");
  Require(l.currency.Count() >= (l.isUnlocked ? 0 : 1) && l.currency.Count() <= 40,
          "LandBrain price between 1 (0 once bought) and the authored price");
}

template <class T>
void LoadOne(const char* name, const uint8_t* data, size_t size) {
  FuzzWorld& world = FuzzWorld::Get();
  FuzzWorld::WriteRaw(world.dataDirectory() / "SO_Data" / (std::string(name) + ".json"), data, size);
  auto asset = Authored<T>(name);
  if (asset->LoadOverwrite()) CheckMeaning(*asset);
  // Whatever loaded is written as text that reads back to the same values.
  std::string saved = engine::JsonSerializer::ToJson(*asset);
  auto again = Authored<T>(name);
  engine::ResourceResolver assets(world.engine().resources());
  std::string error;
  Require(engine::JsonSerializer::Overwrite(saved, *again, &assets, error), "saved text reads back: " + error);
  Require(engine::JsonSerializer::ToJson(*again) == saved, "saved text round-trips");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0] % 4) {
    case 0: LoadOne<RollBrain>("RollBrain", data + 1, size - 1); break;
    case 1: LoadOne<ContainerBrain>("ContainerBrain", data + 1, size - 1); break;
    case 2: LoadOne<QCurrency::CurrencyData>("CurrencyData", data + 1, size - 1); break;
    default: LoadOne<LandBrain>("Land 1", data + 1, size - 1); break;
  }
  return 0;
}
