#include "game/economy/RegisterEconomyTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/economy/Shop.h"

void RegisterEconomyTypes(engine::TypeRegistry& registry) {
  registry.Type<Shop>()
      .Operation("OnUpdate", &Shop::OnUpdate)
      .Operation("Enter", &Shop::Enter)
      .Operation("Exit", &Shop::Exit);
}
