#pragma once
namespace engine {
class TypeRegistry;
}

namespace QuendoLibrary::UI {
// The screen manager, the four screens, the controller, the vignette and the level flow's
// on-screen parts.
void RegisterUITypes(engine::TypeRegistry& registry);
}  // namespace QuendoLibrary::UI
