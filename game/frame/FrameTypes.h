#pragma once
// Registers the game frame's types that content files may name.
namespace engine {
class TypeRegistry;
}

namespace QuendoLibrary {

void RegisterFrameTypes(engine::TypeRegistry& registry);

}  // namespace QuendoLibrary
