#pragma once
// Every type the game's content files may name: the engine's own, then each game module's.
// The app and the tests call this once on the registry they hand to the content loader.
#include <memory>

namespace engine {
class TypeRegistry;
}

namespace game {

void RegisterTypes(engine::TypeRegistry& registry);
// A registry holding every game type.
std::shared_ptr<engine::TypeRegistry> MakeTypeRegistry();

}  // namespace game
