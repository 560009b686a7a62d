/*
 * Fills one registry from the engine's modules and a set of game modules, audio included.
 * MakeTypeRegistry delegates to RegisterTypes, so a type added there reaches both callers who
 * bring a registry and callers who ask for one.
 */
#include "game/content/GameTypes.h"

#include "engine/data/TypeRegistry.h"
#include "engine/runtime/ModuleTypes.h"
#include "game/audio/RegisterAudioTypes.h"
#include "game/currency/RegisterCurrencyTypes.h"
#include "game/fish/RegisterFishTypes.h"
#include "game/frame/FrameTypes.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/player/RegisterPlayerTypes.h"
#include "game/roe/RegisterRoeTypes.h"

namespace game {

void RegisterTypes(engine::TypeRegistry& registry) {
  engine::RegisterModuleTypes(registry);
  QuendoLibrary::RegisterFrameTypes(registry);
  QuendoLibrary::RegisterPersistenceTypes(registry);
  RegisterCurrencyTypes(registry);
  RegisterRoeTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterFishTypes(registry);
  RegisterGameAudioTypes(registry);
}

// The caller shares ownership of a new registry; nothing is cached between calls.
std::shared_ptr<engine::TypeRegistry> MakeTypeRegistry() {
  auto registry = std::make_shared<engine::TypeRegistry>();
  RegisterTypes(*registry);
  return registry;
}

}  // namespace game
