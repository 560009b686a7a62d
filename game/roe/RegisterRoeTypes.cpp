#include "game/roe/RegisterRoeTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/roe/ContainerBrain.h"
#include "game/roe/ContainerFullLabel.h"
#include "game/roe/Roe.h"
#include "game/roe/RoeContainer.h"
#include "game/roe/RoeData.h"

void RegisterRoeTypes(engine::TypeRegistry& registry) {
  registry.Asset<RoeData>();
  registry.Asset<ContainerBrain>().Operation("UpgradeLevel", &ContainerBrain::UpgradeLevel);
  registry.Component<Roe>().Operation("IdleCollect", &Roe::IdleCollect);
  // "OnUpdate" refreshes from the four roe balances, so any balance's event may call it;
  // "OnUpdateCount" takes the roe count as its argument.
  registry.Component<RoeContainer>()
      .Operation("OnUpdate", static_cast<void (RoeContainer::*)()>(&RoeContainer::OnUpdate))
      .Operation("OnUpdateCount", static_cast<void (RoeContainer::*)(int32_t)>(&RoeContainer::OnUpdate))
      .Operation("Open", &RoeContainer::Open)
      .Operation("Close", &RoeContainer::Close);
  registry.Component<ContainerFullLabel>();
}
