/*
 * Registers the economy's classes in one pass over the registry, as plain types, assets or
 * components. Operations are listed by a name string paired with a member function, and that
 * string is separate from the C++ name, so renaming a method does not rename its operation.
 */
#include "game/economy/RegisterEconomyTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/economy/CurrencyConversionEvent.h"
#include "game/economy/IdleFisherman.h"
#include "game/economy/IdleFishermanBrain.h"
#include "game/economy/Land.h"
#include "game/economy/LandBrain.h"
#include "game/economy/ProductivityBrain.h"
#include "game/economy/RoeShop.h"
#include "game/economy/RoeShopBrain.h"
#include "game/economy/Shop.h"
#include "game/economy/ShopBrain.h"
#include "game/economy/ToolShop.h"
#include "game/economy/ToolShopBrain.h"
#include "game/economy/ToolShopCell.h"

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  // Shop is abstract and cannot be created itself. Its three operations point to virtual methods,
  // so calling one on a roe shop runs the RoeShop version.
  registry.Type<Shop>()
      .Operation("OnUpdate", &Shop::OnUpdate)
      .Operation("Enter", &Shop::Enter)
      .Operation("Exit", &Shop::Exit);
  registry.Type<ShopBrain>();
  registry.Asset<RoeShopBrain>();
  registry.Asset<ProductivityBrain>().Operation("UpgradeLevel", &ProductivityBrain::UpgradeLevel);
  registry.Asset<ToolShopBrain>()
      .Operation("UpgradeRoll", &ToolShopBrain::UpgradeRoll)
      .Operation("UpgradeContainer", &ToolShopBrain::UpgradeContainer)
      .Operation("UpgradeProductivity", &ToolShopBrain::UpgradeProductivity);
  registry.Asset<IdleFishermanBrain>();
  // SetReachables takes a bool, so a caller has to supply the state to pass on to the neighbours.
  registry.Asset<LandBrain>().Operation("SetReachables", &LandBrain::SetReachables);
  registry.Component<RoeShop>();
  registry.Component<CurrencyConversionEvent>().Operation("Converted", &CurrencyConversionEvent::Converted);
  registry.Component<ToolShopCell>();
  registry.Component<ToolShop>()
      .Operation("RollUpdate", &ToolShop::RollUpdate)
      .Operation("ContainerUpdate", &ToolShop::ContainerUpdate)
      .Operation("ProductivityUpdate", &ToolShop::ProductivityUpdate)
      .Operation("UpdateCell", &ToolShop::UpdateCell);
  registry.Component<IdleFisherman>();
  // Purchase is virtual too, so a class derived from Land would run its own version through this
  // entry.
  registry.Component<Land>()
      .Operation("Purchase", &Land::Purchase)
      .Operation("UpdatePayment", &Land::UpdatePayment);
}
