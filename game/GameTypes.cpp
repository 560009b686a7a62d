/*
 * Fills one registry by passing it through the engine's module registration and then through one
 * function per game module. MakeTypeRegistry creates the registry and leaves the filling to
 * RegisterTypes, so a caller with its own registry and a caller asking for a new one get the same
 * set of types.
 */
#include "game/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/runtime/ModuleTypes.h"
#include "game/currency/RegisterCurrencyTypes.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/fish/RegisterFishTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/input/InputTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/presentation/RegisterPresentationTypes.h"
#include "game/roe/RegisterRoeTypes.h"
#include "game/sandbox/RegisterSandboxTypes.h"
#include "game/services/ServiceTypes.h"
#include "game/ui/RegisterUITypes.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry) {
  // A module's types are added here only through its own call, so a new module needs another line.
  engine::RegisterModuleTypes(registry);
  QuendoLibrary::RegisterFrameTypes(registry);
  QuendoLibrary::RegisterPersistenceTypes(registry);
  RegisterCurrencyTypes(registry);
  RegisterRoeTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterFishTypes(registry);
  RegisterEconomyTypes(registry);
  RegisterPresentationTypes(registry);
  QuendoLibrary::RegisterServiceTypes(registry);
  QuendoLibrary::QTouch::RegisterInputTypes(registry);
  RegisterSandboxTypes(registry);
  QuendoLibrary::UI::RegisterUITypes(registry);
}

std::shared_ptr<engine::TypeRegistry> MakeTypeRegistry() {
  auto registry = std::make_shared<engine::TypeRegistry>();
  RegisterTypes(*registry);
  return registry;
}

}  // namespace game
