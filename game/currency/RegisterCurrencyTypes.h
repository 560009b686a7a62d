#pragma once
// Makes the currency library's components, assets and wired operations known to content.
namespace engine {
class TypeRegistry;
}

void RegisterCurrencyTypes(engine::TypeRegistry& registry);
