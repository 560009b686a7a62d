#pragma once
// Registers the persistence types that content files may name.
namespace engine {
class TypeRegistry;
}

namespace QuendoLibrary {

void RegisterPersistenceTypes(engine::TypeRegistry& registry);

}  // namespace QuendoLibrary
