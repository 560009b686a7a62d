#pragma once
// Makes the service placeholders known to content.
namespace engine {
class TypeRegistry;
}

namespace QuendoLibrary {
void RegisterServiceTypes(engine::TypeRegistry& registry);
}
